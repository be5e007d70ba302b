#include "packs/PackFiles.h"

#include <cstdio>

#include "packs/Limits.h"
#include "packs/PackPaths.h"

namespace rondu::packs {

std::vector<std::string> findPackFiles(const PackInput& pack, const std::string& raw,
                                       const std::vector<std::string>& folders, const std::string& what) {
    const auto name = safeRelative(raw);
    if (!name) throw PackError(pack.configName + ": " + what + " names \"" + raw + "\", which leaves the pack");
    constexpr std::string_view kOneOfFive = "{0-4}";
    std::vector<std::string> names;
    if (const auto at = name->find(kOneOfFive); at != std::string::npos) {
        for (char digit = '0'; digit <= '4'; ++digit)
            names.push_back(name->substr(0, at) + digit + name->substr(at + kOneOfFive.size()));
    } else {
        names.push_back(*name);
    }
    std::vector<std::string> found;
    for (const auto& candidate : names) {
        if (pack.files.count(candidate)) {
            found.push_back(candidate);
            continue;
        }
        for (const auto& folder : folders)
            if (pack.files.count(folder + candidate)) {
                found.push_back(folder + candidate);
                break;
            }
    }
    if (!found.empty()) return found;
    throw PackError(pack.configName + ": " + what + " names \"" + raw + "\", which the pack does not hold");
}

std::string findPackFile(const PackInput& pack, const std::string& raw,
                         const std::vector<std::string>& folders, const std::string& what) {
    return findPackFiles(pack, raw, folders, what).front();
}

std::vector<Source> wholeFiles(const std::vector<std::string>& files) {
    std::vector<Source> sources;
    for (const auto& file : files) sources.push_back({file, std::nullopt});
    return sources;
}

Slice checkedSlice(const PackInput& pack, double startMs, double lengthMs, const std::string& what) {
    char figures[64];
    std::snprintf(figures, sizeof figures, "[%g, %g ms]", startMs, lengthMs);
    if (startMs < 0 || lengthMs <= 0)
        throw PackError(pack.configName + ": " + what + " has an empty or negative slice " + figures);
    if (lengthMs > kMaxSliceMs)
        throw PackError(pack.configName + ": " + what + " has a slice longer than " +
                        std::to_string(static_cast<int>(kMaxSliceMs / 1000)) + " s " + figures);
    return Slice{startMs, lengthMs};
}

}  // namespace rondu::packs
