// Thock packs: config.json with "sounds", an object of lower-case key names
// (a, space, enter, backspace or del, tab, esc, f1, and "default" for every
// other key), each with "down" (and "up") lists of files; a bare list or file
// name is taken as "down". The pack's name is at the top or under
// "metadata", both are found in the wild.
#include <vector>

#include "packs/Formats.h"
#include "packs/Json.h"
#include "packs/Limits.h"
#include "packs/PackFiles.h"
#include "packs/Roles.h"

namespace rondu::packs {
namespace {

std::vector<const char*> keyNames(Key key) {
    switch (key) {
        case Key::A: return {"a"};
        case Key::Space: return {"space"};
        case Key::Enter: return {"enter", "return"};
        case Key::KeypadEnter: return {"numpadenter", "kpenter"};
        case Key::Backspace: return {"backspace", "del"};
        case Key::Tab: return {"tab"};
        case Key::Escape: return {"esc", "escape"};
        case Key::F1: return {"f1"};
    }
    return {};
}

std::optional<Source> downSound(const PackInput& pack, const Json& sounds, const char* key) {
    const auto it = sounds.find(key);
    if (it == sounds.end() || it->is_null()) return std::nullopt;
    const Json& down = it->is_object() ? it->value("down", Json()) : *it;
    const Json& first = down.is_array() && !down.empty() ? down[0] : down;
    if (first.is_null()) return std::nullopt;
    if (!first.is_string()) throw PackError(pack.configName + ": key \"" + key + "\" has no \"down\" file");
    return Source{findPackFile(pack, first.get<std::string>(), {"sounds/"}, std::string("key \"") + key + "\""),
                  std::nullopt};
}

}  // namespace

PackMap readThock(const PackInput& pack, const Json& config) {
    const Json& sounds = config["sounds"];
    if (!sounds.is_object()) throw PackError(pack.configName + ": \"sounds\" is not an object");
    if (sounds.size() > kMaxKeys)
        throw PackError(pack.configName + ": more than " + std::to_string(kMaxKeys) + " keys");
    auto press = [&](Key key) -> std::optional<Source> {
        for (const char* name : keyNames(key))
            if (auto source = downSound(pack, sounds, name)) return source;
        return std::nullopt;
    };
    auto name = stringMember(config, "name");
    if (!name && config.contains("metadata")) name = stringMember(config["metadata"], "name");
    return mapRoles(name.value_or(pack.folderName), "Thock", press, downSound(pack, sounds, "default"));
}

}  // namespace rondu::packs
