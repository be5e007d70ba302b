#include "platform/DirEnumeration.h"

#include "platform/Wildcard.h"

namespace rondu::platform {

std::pair<std::string, std::string> splitPattern(std::string_view pattern) {
    const auto slash = pattern.find_last_of("/\\");
    if (slash == std::string_view::npos) return {".", std::string(pattern)};
    std::string folder(pattern.substr(0, slash));
    if (folder.empty()) folder = "/";
    return {folder, std::string(pattern.substr(slash + 1))};
}

void DirEnumeration::start(std::string_view namePattern, std::uint32_t attributes,
                           std::optional<std::vector<DirEntry>> listing) {
    names_.clear();
    position_ = 0;
    if (!listing) return;

    // Plain files always qualify; directories, hidden and system entries
    // only when the mask asks for them.
    const auto wanted = [attributes](std::uint32_t entry) {
        for (std::uint32_t bit : {kAttrDirectory, kAttrHidden, kAttrSystem})
            if ((entry & bit) && !(attributes & bit)) return false;
        return true;
    };
    if (attributes & kAttrDirectory) {
        for (const char* dots : {".", ".."})
            if (wildcardMatch(namePattern, dots)) names_.emplace_back(dots);
    }
    for (auto& entry : *listing) {
        if (entry.name == "." || entry.name == ".." || entry.name.empty()) continue;
        if (wanted(entry.attributes) && wildcardMatch(namePattern, entry.name))
            names_.push_back(std::move(entry.name));
    }
}

std::string DirEnumeration::next() {
    if (position_ >= names_.size()) return std::string();
    return names_[position_++];
}

}  // namespace rondu::platform
