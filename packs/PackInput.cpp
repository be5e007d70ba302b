#include "packs/PackInput.h"

#include <algorithm>

#include "packs/Formats.h"
#include "packs/Limits.h"
#include "packs/PackMap.h"
#include "packs/PackPaths.h"

namespace rondu::packs {
namespace {

bool skipped(const std::string& name) {
    if (name.rfind("__MACOSX/", 0) == 0) return true;
    std::size_t begin = 0;
    while (begin < name.size()) {
        if (name[begin] == '.') return true;  // a dot-file or a dot-folder
        const auto slash = name.find('/', begin);
        if (slash == std::string::npos) break;
        begin = slash + 1;
    }
    return false;
}

bool marksPackTop(const std::string& name) {
    if (std::ranges::find(schemes::kPackConfigFiles, name) != schemes::kPackConfigFiles.end()) return true;
    return std::ranges::any_of(kPackFormats, [&](const PackFormat& f) { return f.isKeyFile && f.isKeyFile(name); });
}

}  // namespace

std::string configFileOf(const std::set<std::string>& files) {
    for (const auto name : schemes::kPackConfigFiles)
        if (files.count(std::string(name))) return std::string(name);
    return "";
}

PackLayout layOut(const std::vector<std::string>& names) {
    if (names.size() > kMaxPackFiles)
        throw PackError("the pack holds more than " + std::to_string(kMaxPackFiles) + " files", reason::kTooLarge);
    PackLayout layout;
    for (const auto& raw : names) {
        if (!raw.empty() && raw.back() == '/') continue;  // an archive's folder entry
        const auto name = safeRelative(raw);
        if (!name) throw PackError(raw + ": a file name that leaves the pack");
        if (!skipped(*name)) layout.files.insert(*name);
    }
    for (const auto& name : layout.files)
        if (marksPackTop(name)) return layout;

    // One folder holding everything: the pack sits one folder deep.
    std::string folder;
    for (const auto& name : layout.files) {
        const auto slash = name.find('/');
        if (slash == std::string::npos) return layout;
        const auto first = name.substr(0, slash + 1);
        if (folder.empty()) folder = first;
        if (first != folder) return layout;
    }
    if (folder.empty()) return layout;
    PackLayout inner{folder, {}};
    for (const auto& name : layout.files) inner.files.insert(name.substr(folder.size()));
    return inner;
}

}  // namespace rondu::packs
