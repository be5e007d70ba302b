// Reads a pack by the first format of kPackFormats that recognises it, and
// says what was looked for when none does.
#include <algorithm>
#include <string>
#include <vector>

#include "packs/Formats.h"
#include "packs/Json.h"
#include "packs/Limits.h"

namespace rondu::packs {
namespace {

bool recognises(const PackFormat& format, const PackInput& pack, const Json& config) {
    if (format.isKeyFile) return pack.configName.empty() && std::ranges::any_of(pack.files, format.isKeyFile);
    return config.is_object() && std::ranges::any_of(format.members, [&](std::string_view member) {
               return !member.empty() && config.contains(std::string(member));
           });
}

// "a", "a or b", "a, b or c".
std::string either(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return text;
}

std::vector<std::string> quotedMembers(const PackFormat& format) {
    std::vector<std::string> words;
    for (const auto member : format.members)
        if (!member.empty()) words.push_back("\"" + std::string(member) + "\"");
    return words;
}

std::string notAPack(const PackInput& pack) {
    std::vector<std::string> looked;
    if (pack.configName.empty()) {
        for (const auto name : schemes::kPackConfigFiles) looked.emplace_back(name);
        for (const auto& format : kPackFormats)
            if (format.isKeyFile) looked.emplace_back(format.keyFiles);
        return "no " + either(looked) + ": not a pack format rondu-scheme knows";
    }
    for (const auto& format : kPackFormats)
        for (auto& member : quotedMembers(format)) looked.push_back(std::move(member));
    return pack.configName + ": not a pack format rondu-scheme knows (no " + either(looked) + ")";
}

}  // namespace

std::string describePackFormats(std::string_view indent, std::size_t nameWidth) {
    std::string text;
    for (const auto& format : kPackFormats) {
        std::string line = std::string(indent) + std::string(format.name);
        line.resize(std::max(line.size() + 1, indent.size() + nameWidth), ' ');
        if (format.isKeyFile)
            line += "a folder of " + std::string(format.keyFiles) + ", no " + std::string(schemes::kPackConfigFiles[0]);
        else
            line += std::string(schemes::kPackConfigFiles[0]) + " with " + either(quotedMembers(format));
        text += line + '\n';
    }
    return text;
}

PackMap readPack(const PackInput& pack) {
    Json config;  // null: the pack has no configuration
    if (!pack.configName.empty()) {
        if (pack.configText.size() > kMaxConfigBytes)
            throw PackError(pack.configName + ": larger than " + std::to_string(kMaxConfigBytes >> 10) + " KiB",
                            reason::kTooLarge);
        config = parseLenientJson(pack.configText, pack.configName);
    }
    for (const auto& format : kPackFormats)
        if (recognises(format, pack, config)) return format.read(pack, config);
    throw PackError(notAPack(pack), reason::kNotAPack);
}

}  // namespace rondu::packs
