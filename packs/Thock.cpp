// Thock packs: config.json with "sounds", an object of lower-case key names
// (a, space, enter, backspace or del, tab, esc, f1 ..., and "default" for
// every other key), each with "down" (and "up") lists of files, each list
// the takes of that key; a bare list or file name is taken as "down". The
// pack's name is at the top or under "metadata", both are found in the wild.
#include <utility>
#include <vector>

#include "packs/Formats.h"
#include "packs/Json.h"
#include "packs/Limits.h"
#include "packs/PackFiles.h"
#include "packs/Roles.h"

namespace rondu::packs {
namespace {

// The files of one direction of a key: a list or one file name.
std::vector<Source> filesOf(const PackInput& pack, const Json& value, const std::string& what) {
    std::vector<Source> sources;
    if (value.is_null()) return sources;
    const Json list = value.is_array() ? value : Json::array({value});
    for (const Json& file : list) {
        if (!file.is_string()) throw PackError(pack.configName + ": " + what + " names no file");
        sources.push_back({findPackFile(pack, file.get<std::string>(), {"sounds/"}, what), std::nullopt});
    }
    return sources;
}

// A key's "down" and "up" files; a bare list or file name is its "down".
KeySounds keySounds(const PackInput& pack, const Json& sounds, std::string_view key) {
    const auto it = sounds.find(std::string(key));
    if (it == sounds.end() || it->is_null()) return {};
    const std::string what = "key \"" + std::string(key) + "\"";
    if (!it->is_object()) return {filesOf(pack, *it, what), {}};
    return {filesOf(pack, it->value("down", Json()), what), filesOf(pack, it->value("up", Json()), what + " up")};
}

}  // namespace

PackMap readThock(const PackInput& pack, const Json& config) {
    const Json& sounds = config["sounds"];
    if (!sounds.is_object()) throw PackError(pack.configName + ": \"sounds\" is not an object");
    if (sounds.size() > kMaxKeys)
        throw PackError(pack.configName + ": more than " + std::to_string(kMaxKeys) + " keys", reason::kTooLarge);
    auto name = stringMember(config, "name");
    if (!name && config.contains("metadata")) name = stringMember(config["metadata"], "name");
    PackSounds found{name.value_or(pack.folderName), "Thock", {}, {}, {}};
    readKeys(found, [&](const PackKey& key) {
        for (const auto thockName : key.thock) {
            if (thockName.empty()) continue;
            auto own = keySounds(pack, sounds, thockName);
            if (!own.press.empty() || !own.release.empty()) return own;
        }
        return KeySounds{};
    });
    found.generic = keySounds(pack, sounds, "default");
    return mapPack(std::move(found));
}

}  // namespace rondu::packs
