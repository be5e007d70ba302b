// Mechvibes packs: config.json (or config.txt) with "defines", keyed by PC
// set-1 scan codes written as decimal strings. "key_define_type" "single":
// one "sound" file and a [start_ms, length_ms] slice per key; "multi": one
// file per key. Release entries ("30-up") and null values are skipped.
// "version": 2 packs keep their files in press/ and release/ folders, have
// "sound"/"soundup" as the default sounds, and may name files with "{0-4}"
// (one of five recordings: the first that exists is taken).
#include <map>

#include "packs/Formats.h"
#include "packs/Json.h"
#include "packs/Limits.h"
#include "packs/PackFiles.h"
#include "packs/Roles.h"

namespace rondu::packs {
namespace {

int scanCode(Key key) {
    switch (key) {
        case Key::A: return 30;
        case Key::Space: return 57;
        case Key::Enter: return 28;
        case Key::KeypadEnter: return 3612;
        case Key::Backspace: return 14;
        case Key::Tab: return 15;
        case Key::Escape: return 1;
        case Key::F1: return 59;
    }
    return -1;
}

// The press entries by scan code; "30-up", other text and nulls left out.
std::map<int, const Json*> pressEntries(const PackInput& pack, const Json& defines) {
    if (!defines.is_object()) throw PackError(pack.configName + ": \"defines\" is not an object");
    if (defines.size() > kMaxKeys)
        throw PackError(pack.configName + ": more than " + std::to_string(kMaxKeys) + " keys");
    std::map<int, const Json*> entries;
    for (const auto& [name, value] : defines.items()) {
        if (value.is_null()) continue;
        const auto code = numberOf(Json(name));
        constexpr double kMaxCode = 0xFFFF;  // scan codes, extended ones included (keypad Enter: 3612)
        if (!code || *code < 0 || *code > kMaxCode || *code != static_cast<int>(*code)) continue;
        entries[static_cast<int>(*code)] = &value;
    }
    return entries;
}

}  // namespace

PackMap readMechvibes(const PackInput& pack, const Json& config) {
    const auto version = numberOf(config.value("version", Json()));
    const bool v2 = version && *version >= 2;
    const std::string type = stringMember(config, "key_define_type").value_or(v2 ? "multi" : "single");
    if (type != "single" && type != "multi")
        throw PackError(pack.configName + ": unknown key_define_type \"" + type + "\"");
    const auto entries = pressEntries(pack, config["defines"]);
    const std::vector<std::string> folders = v2 ? std::vector<std::string>{"press/"} : std::vector<std::string>{};
    const auto sound = stringMember(config, "sound");
    const std::string name = stringMember(config, "name").value_or(pack.folderName);

    if (type == "single") {
        if (!sound) throw PackError(pack.configName + ": a \"single\" pack without a \"sound\" file");
        const auto file = findPackFile(pack, *sound, folders, "\"sound\"");
        auto press = [&](Key key) -> std::optional<Source> {
            const auto it = entries.find(scanCode(key));
            if (it == entries.end()) return std::nullopt;
            const auto what = "key " + std::to_string(it->first);
            const Json& pair = *it->second;
            const auto start = pair.is_array() && pair.size() >= 2 ? numberOf(pair[0]) : std::nullopt;
            const auto length = pair.is_array() && pair.size() >= 2 ? numberOf(pair[1]) : std::nullopt;
            if (!start || !length) throw PackError(pack.configName + ": " + what + " is not [start_ms, length_ms]");
            return Source{file, checkedSlice(pack, *start, *length, what)};
        };
        return mapRoles(name, "Mechvibes", press, std::nullopt);
    }

    auto press = [&](Key key) -> std::optional<Source> {
        const auto it = entries.find(scanCode(key));
        if (it == entries.end()) return std::nullopt;
        const auto what = "key " + std::to_string(it->first);
        if (!it->second->is_string()) throw PackError(pack.configName + ": " + what + " is not a file name");
        return Source{findPackFile(pack, it->second->get<std::string>(), folders, what), std::nullopt};
    };
    std::optional<Source> fallback;
    if (sound) fallback = Source{findPackFile(pack, *sound, folders, "\"sound\""), std::nullopt};
    return mapRoles(name, v2 ? "Mechvibes v2" : "Mechvibes", press, fallback);
}

}  // namespace rondu::packs
