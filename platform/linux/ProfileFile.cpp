// Profile file on Linux. Implements:
//  - getProfileString: loads the file's bytes and hands them to profile::getFileString;
//  - writeProfileString: profile::writeFileString on the loaded bytes, then an atomic replace.
#include "platform/linux/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "platform/ProfileText.h"

namespace rondu::platform::linux_ {
namespace {

// A settings file is a few lines. Anything past this size is not one, and
// loading it whole could take the machine's memory: it reads as no file and
// is never rewritten.
constexpr off_t kMaxProfileBytes = 64 * 1024 * 1024;

enum class LoadState { Text, Missing, Unusable };

struct Loaded {
    LoadState state = LoadState::Missing;
    std::optional<std::string> text;
    struct stat info {};
};

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // close() reports write-back errors of some file systems; they matter.
    bool reset() {
        const bool ok = fd_ < 0 || ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

// The calls take C strings: a name ends at its first NUL, as it would on Windows.
std::string pathOf(std::string_view fileName) {
    return std::string(fileName.substr(0, fileName.find('\0')));
}

Loaded load(const std::string& path) {
    Loaded loaded;
    // O_NONBLOCK: a FIFO or device put in the file's place must not hang the program.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid()) {
        loaded.state = (errno == ENOENT) ? LoadState::Missing : LoadState::Unusable;
        return loaded;
    }
    loaded.state = LoadState::Unusable;
    if (::fstat(fd.get(), &loaded.info) != 0 || !S_ISREG(loaded.info.st_mode) ||
        loaded.info.st_size > kMaxProfileBytes) {
        return loaded;
    }
    try {
        std::string text;
        text.reserve(static_cast<std::size_t>(loaded.info.st_size));
        char chunk[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
            if (got == 0) break;
            if (got < 0) {
                if (errno == EINTR) continue;
                return loaded;
            }
            text.append(chunk, static_cast<std::size_t>(got));
            // The file may grow while it is read.
            if (text.size() > static_cast<std::size_t>(kMaxProfileBytes)) return loaded;
        }
        loaded.text = std::move(text);
        loaded.state = LoadState::Text;
    } catch (const std::bad_alloc&) {
        loaded.text.reset();
    }
    return loaded;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Writes through a link to its target, so a settings file kept elsewhere and
// linked into place stays linked.
std::optional<std::string> targetOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return std::nullopt;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

std::string uniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(static_cast<unsigned long long>(now) % 1000000007ULL);
}

struct TempFile {
    std::string name;
    int fd = -1;
};

// Opens a new file beside `path`, hidden and named after it so a stray one
// left by a killed process is recognisable.
std::optional<TempFile> createTempBeside(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder = (slash == std::string::npos) ? std::string() : path.substr(0, slash + 1);
    // Keep the name well under NAME_MAX whatever the original's length.
    const std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 100);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string temp = folder + "." + base + ".tmp-" + uniqueSuffix();
        // 0666 lets the umask decide a new file's mode, as for any file the program creates.
        const int raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (raw >= 0) return TempFile{std::move(temp), raw};
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

void syncFolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder = (slash == std::string::npos) ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Best effort: the rename is already visible; this only makes it durable sooner.
    if (dir.valid()) ::fsync(dir.get());
}

bool replaceFile(const std::string& path, std::string_view bytes, const struct stat* original) {
    const std::optional<TempFile> temp = createTempBeside(path);
    if (!temp) return false;
    Fd fd(temp->fd);

    bool ok = true;
    if (original) {
        // Owner first: a change of owner clears set-id bits that the mode then restores.
        if (::fchown(fd.get(), original->st_uid, original->st_gid) != 0) {
            // Only root may give a file away; the file then becomes the writer's own.
        }
        ok = ::fchmod(fd.get(), original->st_mode & 07777) == 0;
    }
    ok = ok && writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    ok = fd.reset() && ok;
    ok = ok && ::rename(temp->name.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp->name.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

}  // namespace

std::uint32_t getProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                               char* buffer, std::uint32_t size, std::string_view fileName) {
    const std::string path = pathOf(fileName);
    std::optional<std::string> text;
    if (!path.empty()) text = std::move(load(path).text);
    return profile::getFileString(text, section, key, defaultValue, buffer, size);
}

bool writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view fileName) {
    const std::optional<std::string> path = targetOf(pathOf(fileName));
    if (!path || path->empty()) return false;

    const Loaded loaded = load(*path);
    if (loaded.state == LoadState::Unusable) return false;
    // The rename could replace a file its owner made read-only; Windows refuses
    // such a write, and so does this one.
    if (loaded.text && ::faccessat(AT_FDCWD, path->c_str(), W_OK, AT_EACCESS) != 0) return false;
    try {
        const std::string updated = profile::writeFileString(loaded.text, section, key, value);
        // Nothing to change: spare the disk a write (the result is the same file).
        if (loaded.text && updated == *loaded.text) return true;
        return replaceFile(*path, updated, loaded.text ? &loaded.info : nullptr);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace rondu::platform::linux_
