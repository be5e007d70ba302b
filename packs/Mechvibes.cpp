// Mechvibes packs: config.json (or config.txt) with "defines", keyed by PC
// set-1 scan codes written as decimal strings. "key_define_type" "single":
// one "sound" file and a [start_ms, length_ms] slice per key; "multi": one
// file per key, "sound" the default. Release entries are "30-up"; null
// values are skipped. "version": 2 packs keep their files in press/ and
// release/ folders, have "sound"/"soundup" as the default press and release
// sounds, and may name files with "{0-4}": one of five recordings, each
// taken as a variant (GENERIC_R0 ... GENERIC_R4).
#include <map>
#include <utility>

#include "packs/Formats.h"
#include "packs/Json.h"
#include "packs/Limits.h"
#include "packs/PackFiles.h"
#include "packs/Roles.h"

namespace rondu::packs {
namespace {

// A release entry is its key's scan code and this ("30-up"): the pack
// format's spelling, which only happens to be a scheme's too.
constexpr std::string_view kReleaseEntry = "-up";

struct Entries {
    std::map<int, const Json*> press, release;  // by scan code; "30" and "30-up"
};

// The entries by scan code; other text and nulls left out.
Entries keyEntries(const PackInput& pack, const Json& defines) {
    if (!defines.is_object()) throw PackError(pack.configName + ": \"defines\" is not an object");
    if (defines.size() > kMaxKeys)
        throw PackError(pack.configName + ": more than " + std::to_string(kMaxKeys) + " keys", reason::kTooLarge);
    Entries entries;
    for (const auto& [name, value] : defines.items()) {
        if (value.is_null()) continue;
        const bool up = name.size() > kReleaseEntry.size() && name.ends_with(kReleaseEntry);
        const auto code = numberOf(Json(up ? name.substr(0, name.size() - kReleaseEntry.size()) : name));
        constexpr double kMaxCode = 0xFFFF;  // scan codes, extended ones included (keypad Enter: 3612)
        if (!code || *code < 0 || *code > kMaxCode || *code != static_cast<int>(*code)) continue;
        (up ? entries.release : entries.press)[static_cast<int>(*code)] = &value;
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
    const auto entries = keyEntries(pack, config["defines"]);
    const auto folders = [&](bool up) {
        return v2 ? std::vector<std::string>{up ? "release/" : "press/"} : std::vector<std::string>{};
    };
    const auto sound = stringMember(config, "sound");
    PackSounds sounds{stringMember(config, "name").value_or(pack.folderName), v2 ? "Mechvibes v2" : "Mechvibes",
                      {}, {}, {}};

    // A key's sounds in one direction: its slice of the one file, or its files.
    std::string shared;
    if (type == "single") {
        if (!sound) throw PackError(pack.configName + ": a \"single\" pack without a \"sound\" file");
        shared = findPackFile(pack, *sound, folders(false), "\"sound\"");
    }
    auto sourcesOf = [&](const std::map<int, const Json*>& table, int code, bool up) -> std::vector<Source> {
        const auto it = table.find(code);
        if (it == table.end()) return {};
        const auto what = "key " + std::to_string(it->first) + std::string(up ? kReleaseEntry : "");
        const Json& value = *it->second;
        if (type == "single") {
            const auto start = value.is_array() && value.size() >= 2 ? numberOf(value[0]) : std::nullopt;
            const auto length = value.is_array() && value.size() >= 2 ? numberOf(value[1]) : std::nullopt;
            if (!start || !length) throw PackError(pack.configName + ": " + what + " is not [start_ms, length_ms]");
            return {Source{shared, checkedSlice(pack, *start, *length, what)}};
        }
        if (!value.is_string()) throw PackError(pack.configName + ": " + what + " is not a file name");
        return wholeFiles(findPackFiles(pack, value.get<std::string>(), folders(up), what));
    };
    readKeys(sounds, [&](const PackKey& key) {
        return KeySounds{sourcesOf(entries.press, key.scanCode, false), sourcesOf(entries.release, key.scanCode, true)};
    });
    if (type == "multi") {
        if (sound) sounds.generic.press = wholeFiles(findPackFiles(pack, *sound, folders(false), "\"sound\""));
        // Packs name release files they do not ship: without it, keys are silent on release.
        if (const auto up = stringMember(config, "soundup")) {
            try {
                sounds.generic.release = wholeFiles(findPackFiles(pack, *up, folders(true), "\"soundup\""));
            } catch (const PackError& e) {
                sounds.notes.push_back(std::string(e.what()) + ": no release sound for other keys");
            }
        }
    }
    return mapPack(std::move(sounds));
}

}  // namespace rondu::packs
