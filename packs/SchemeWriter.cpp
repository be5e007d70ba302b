#include "packs/SchemeWriter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>

#include "packs/PackPaths.h"
#include "schemes/SchemeFileNames.h"

namespace rondu::packs {
namespace {

namespace fs = std::filesystem;
namespace reason = schemes::reason;

// A hidden name beside the target: the scheme menu lists no name with a dot.
// ".NAME.new-1a2b3c4d" while the scheme is written, ".NAME.old-1a2b3c4d" for
// the one it replaces until it is in place.
constexpr std::size_t kSuffixDigits = 8;
constexpr const char* kBesideKinds[] = {"new", "old"};

fs::path besideTarget(const fs::path& dir, const std::string& name, const char* what) {
    std::random_device random;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%0*x", static_cast<int>(kSuffixDigits), static_cast<unsigned>(random()));
    return dir / utf8Path("." + name + "." + what + "-" + suffix);
}

// Which of besideTarget's kinds `entry` is for scheme `name`; nullptr for none.
const char* besideKind(const std::string& entry, const std::string& name) {
    for (const char* what : kBesideKinds) {
        const std::string head = "." + name + "." + what + "-";
        if (entry.size() == head.size() + kSuffixDigits && entry.starts_with(head) &&
            std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(head.size()), entry.end(),
                        [](unsigned char c) { return std::isxdigit(c); }))
            return what;
    }
    return nullptr;
}

// A run of this name that was killed (Ctrl+C, the settings window's Cancel,
// a shutdown) while it wrote left its half-written scheme, and perhaps the
// scheme it was replacing, moved aside: the first goes, the second goes back
// when nothing took its place, so that the killed run has done nothing.
void undoKilledRun(const fs::path& soundDir, const fs::path& folder, const std::string& name) {
    std::error_code ec;
    std::vector<std::pair<fs::path, bool>> found;  // the path, whether it is a scheme moved aside
    for (fs::directory_iterator it(soundDir, ec), end; !ec && it != end; it.increment(ec))
        if (const char* kind = besideKind(utf8Text(it->path().filename()), name))
            found.emplace_back(it->path(), std::string_view(kind) == "old");
    for (const auto& [path, old] : found) {
        if (old && !fs::exists(fs::symlink_status(folder, ec))) fs::rename(path, folder, ec);
        if (fs::exists(fs::symlink_status(path, ec))) fs::remove_all(path, ec);
    }
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw SchemeDirError(utf8Text(path) + ": cannot write");
}

}  // namespace

void writeSchemeFolder(const SchemeTarget& target, const std::vector<SchemeFileOut>& files) {
    const fs::path& soundDir = target.soundDir;
    const fs::path folder = soundDir / utf8Path(target.name);
    std::error_code ec;
    undoKilledRun(soundDir, folder, target.name);
    const bool exists = fs::exists(fs::symlink_status(folder, ec));
    if (exists && !target.force)
        throw SchemeDirError(utf8Text(folder) + ": a scheme of that name exists" + std::string(target.existsHint),
                             reason::kExists, target.name);
    fs::create_directories(soundDir, ec);
    if (ec) throw SchemeDirError(utf8Text(soundDir) + ": cannot create the folder (" + ec.message() + ")");
    const auto fresh = besideTarget(soundDir, target.name, "new");
    try {
        if (!fs::create_directory(fresh, ec) || ec)
            throw SchemeDirError(utf8Text(soundDir) + ": cannot write there (" + ec.message() + ")");
        const std::string keys = std::string(schemes::kKeysFolder) + "/";
        if (std::ranges::any_of(files, [&](const SchemeFileOut& f) { return f.file.starts_with(keys); }))
            fs::create_directory(fresh / utf8Path(schemes::kKeysFolder), ec);
        for (const auto& [file, bytes] : files) writeBytes(fresh / utf8Path(file), bytes());
        if (exists) {
            const auto old = besideTarget(soundDir, target.name, "old");
            fs::rename(folder, old, ec);
            if (ec) throw SchemeDirError(utf8Text(folder) + ": cannot replace it (" + ec.message() + ")");
            fs::rename(fresh, folder, ec);
            if (ec) {
                std::error_code back;
                fs::rename(old, folder, back);
                throw SchemeDirError(utf8Text(folder) + ": cannot replace it (" + ec.message() + ")");
            }
            fs::remove_all(old, ec);
        } else {
            fs::rename(fresh, folder, ec);
            if (ec) throw SchemeDirError(utf8Text(folder) + ": cannot write it (" + ec.message() + ")");
        }
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(fresh, ignored);
        throw;
    }
}

}  // namespace rondu::packs
