#include "platform/linux/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

namespace rondu::platform::linux_ {
namespace {

// The one request there is. A datagram arrives whole or not at all, so a
// request is never read in halves.
constexpr std::string_view kOpenSettings = "open-settings";
constexpr auto kRetry = std::chrono::milliseconds(100);

std::string errorText(int error) { return std::strerror(error); }

// Letters, digits, '.', '-' and '_' stay, anything else becomes '_': the key
// is one plain file name whatever the variable holds.
std::string fileSafe(std::string_view text) {
    std::string safe;
    for (char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_';
        safe += plain ? c : '_';
    }
    return safe;
}

bool socketAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Sends the request; on failure sets why (no copy listens, its queue is full, ...).
bool sendRequest(const sockaddr_un& address, std::string& why) {
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        why = errorText(errno);
        return false;
    }
    const ssize_t sent = ::sendto(fd, kOpenSettings.data(), kOpenSettings.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    if (sent < 0) why = errorText(errno);
    ::close(fd);
    return sent == static_cast<ssize_t>(kOpenSettings.size());
}

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

InstanceFolder instanceFolder(const std::string& runtimeDir, const std::string& tempDir, uid_t user) {
    std::string passedOver;
    if (runtimeDir.empty()) {
        passedOver = "XDG_RUNTIME_DIR is not set";
    } else {
        const std::string named = "XDG_RUNTIME_DIR (\"" + runtimeDir + "\")";
        struct stat info {};
        if (runtimeDir.front() != '/')
            passedOver = named + " is not an absolute path";
        else if (::stat(runtimeDir.c_str(), &info) != 0)
            passedOver = named + ": " + errorText(errno);
        else if (!S_ISDIR(info.st_mode))
            passedOver = named + " is not a folder";
        else if (info.st_uid != user)
            passedOver = named + " belongs to another user";
        else
            return {runtimeDir, ""};
    }

    // The temporary folder is shared by all users: another user may have
    // made the folder first, or put a link there. Only one that is the
    // user's own and closed to everyone else is used.
    const std::string base = !tempDir.empty() && tempDir.front() == '/' ? tempDir : "/tmp";
    const std::string own = base + "/rondu-" + std::to_string(user);
    std::string why;
    struct stat info {};
    if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST)
        why = errorText(errno);
    else if (::lstat(own.c_str(), &info) != 0)
        why = errorText(errno);
    else if (!S_ISDIR(info.st_mode))
        why = "it is not a folder";
    else if (info.st_uid != user)
        why = "another user owns it";
    else if ((info.st_mode & 077) != 0)
        why = "other users may enter it";
    else
        return {own, ""};
    return {"", passedOver + ", and " + own + " cannot serve instead: " + why};
}

InstanceFolder instanceFolderOfThisProcess() {
    return instanceFolder(variable("XDG_RUNTIME_DIR"), variable("TMPDIR"), ::getuid());
}

std::string instanceName(const std::string& platform, const std::string& display) {
    if (platform == "wayland") return "rondu-wayland-" + fileSafe(display);
    // [host]:number[.screen]
    std::string host, number = display;
    const auto colon = display.rfind(':');
    if (colon != std::string::npos) {
        host = display.substr(0, colon);
        number = display.substr(colon + 1);
    }
    const auto dot = number.find('.');
    if (dot != std::string::npos) number.resize(dot);
    if (host == "unix") host.clear();
    return "rondu-x11-" + (host.empty() ? "" : fileSafe(host) + "-") + fileSafe(number);
}

SingleInstance::SingleInstance(const InstanceFolder& folder, const std::string& name,
                               std::chrono::milliseconds wait) {
    if (folder.path.empty()) {
        problem_ = folder.problem;
        return;
    }
    const std::string lockPath = folder.path + "/" + name + ".lock";
    const std::string socketPath = folder.path + "/" + name + ".socket";
    sockaddr_un address{};
    if (!socketAddress(socketPath, address)) {
        problem_ = "the path " + socketPath + " is too long for a socket";
        return;
    }
    // A copy that holds the lock but does not listen is starting (it binds
    // right after it locks) or ending: ask again until the wait is over, and
    // try the lock each time, since one that ended has let go of it.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const Lock lock = claim(lockPath);
        if (lock == Lock::Unusable) return;
        if (lock == Lock::Taken) {
            outcome_ = Outcome::First;
            listen(socketPath);
            return;
        }
        std::string why;
        if (sendRequest(address, why)) {
            outcome_ = Outcome::Asked;
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            outcome_ = Outcome::NoAnswer;
            problem_ = "the copy that holds " + lockPath + " took no request at " + socketPath + ": " + why;
            return;
        }
        std::this_thread::sleep_for(kRetry);
    }
}

SingleInstance::~SingleInstance() {
    if (socket_ >= 0) ::close(socket_);
    if (lock_ >= 0) ::close(lock_);
}

// Unusable: problem_ says why.
SingleInstance::Lock SingleInstance::claim(const std::string& lockPath) {
    // Close on exec: a program started from this one (a browser for a link)
    // must not keep the lock after this copy ends.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        problem_ = "cannot open " + lockPath + ": " + errorText(errno);
        return Lock::Unusable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lock_ = fd;
        return Lock::Taken;
    }
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return Lock::Held;
    problem_ = "cannot lock " + lockPath + ": " + errorText(error);
    return Lock::Unusable;
}

void SingleInstance::listen(const std::string& socketPath) {
    // Holding the lock, this copy owns the socket's name: whatever is there
    // was left by a copy that ended without closing it.
    ::unlink(socketPath.c_str());
    sockaddr_un address{};
    socketAddress(socketPath, address);
    socket_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket_ >= 0 && ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) return;
    problem_ = "later starts cannot reach this copy: " + socketPath + ": " + errorText(errno);
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
}

int SingleInstance::takeRequests() {
    if (socket_ < 0) return 0;
    int settings = 0;
    char buffer[64];
    for (;;) {
        const ssize_t got = ::recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got < 0) {
            if (errno == EINTR) continue;
            return settings;
        }
        if (std::string_view(buffer, static_cast<std::size_t>(got)) == kOpenSettings) ++settings;
    }
}

}  // namespace rondu::platform::linux_
