// MechvibesDX packs: config.json with "config_version" (a string or a
// number) and keys named as the web names them (KeyA, Space, Enter,
// NumpadEnter, Backspace, Tab, Escape, F1, ...). Current files: "audio_file",
// "definition_method" "single" or "multi", "definitions" whose entries hold
// "timing": [[start_ms, end_ms], ...] (press first, release second) and, in
// "multi" packs, their own "audio_file". Older files: "source", "method" and
// "defs" with the pairs directly as [start_ms, length_ms] (or a file name,
// or the press and release file names, in "multi" packs). The field names
// tell the two apart.
#include <utility>

#include "packs/Formats.h"
#include "packs/Json.h"
#include "packs/Limits.h"
#include "packs/PackFiles.h"
#include "packs/Roles.h"

namespace rondu::packs {
namespace {

struct Style {
    const char* file;
    const char* method;
    const char* table;
    bool pairsAreStartEnd;
};
constexpr Style kCurrent{"audio_file", "definition_method", "definitions", true};
constexpr Style kOlder{"source", "method", "defs", false};

// The press (take 0) or release (take 1) pair of a timing list: [[a, b], ...]
// or a bare [a, b], which has a press only.
std::optional<Slice> timingSlice(const PackInput& pack, const Json& timing, std::size_t take, bool startEnd,
                                 const std::string& what) {
    if (!timing.is_array() || timing.empty()) return std::nullopt;
    const bool pairs = timing[0].is_array();
    if (take > 0 && (!pairs || timing.size() <= take)) return std::nullopt;
    const Json& pair = pairs ? timing[take] : timing;
    const std::string which = take == 0 ? "press" : "release";
    if (pair.size() < 2) throw PackError(pack.configName + ": " + what + " has no " + which + " timing");
    const auto a = numberOf(pair[0]);
    const auto b = numberOf(pair[1]);
    if (!a || !b) throw PackError(pack.configName + ": " + what + " has no " + which + " timing");
    return checkedSlice(pack, a.value(), startEnd ? b.value() - a.value() : b.value(), what);
}

}  // namespace

PackMap readMechvibesDX(const PackInput& pack, const Json& config) {
    const Style* style = config.contains(kCurrent.table) ? &kCurrent : &kOlder;
    const Json& table = config[style->table];
    if (!table.is_object()) throw PackError(pack.configName + ": \"" + style->table + "\" is not an object");
    if (table.size() > kMaxKeys)
        throw PackError(pack.configName + ": more than " + std::to_string(kMaxKeys) + " keys", reason::kTooLarge);
    const std::string method = stringMember(config, style->method).value_or("single");
    if (method != "single" && method != "multi")
        throw PackError(pack.configName + ": unknown " + style->method + " \"" + method + "\"");
    const auto shared = stringMember(config, style->file);
    std::string sharedFile;
    if (method == "single") {
        if (!shared) throw PackError(pack.configName + ": a \"single\" pack without \"" + style->file + "\"");
        sharedFile = findPackFile(pack, *shared, {}, std::string("\"") + style->file + "\"");
    }

    auto read = [&](const PackKey& key) -> KeySounds {
        const auto it = table.find(std::string(key.webCode));
        if (it == table.end() || it->is_null()) return {};
        const std::string what = "key " + std::string(key.webCode);
        const Json& entry = *it;
        const bool current = style == &kCurrent;
        if (current && !entry.is_object()) throw PackError(pack.configName + ": " + what + " is not an object");
        const Json& timing = current ? entry.value("timing", Json()) : entry;
        if (method == "single") {
            auto press = timingSlice(pack, timing, 0, current, what);
            if (!press) throw PackError(pack.configName + ": " + what + " has no press timing");
            KeySounds sounds{{Source{sharedFile, press}}, {}};
            if (auto release = timingSlice(pack, timing, 1, current, what))
                sounds.release.push_back(Source{sharedFile, release});
            return sounds;
        }
        if (current) {
            const auto own = stringMember(entry, "audio_file");
            if (!own) throw PackError(pack.configName + ": " + what + " has no audio_file");
            const auto file = findPackFile(pack, *own, {}, what);
            KeySounds sounds{{Source{file, timingSlice(pack, timing, 0, true, what)}}, {}};
            if (auto release = timingSlice(pack, timing, 1, true, what)) sounds.release.push_back(Source{file, release});
            return sounds;
        }
        // Older multi packs: a file name, or [press file, release file].
        const Json& file = entry.is_array() && !entry.empty() ? entry[0] : entry;
        if (!file.is_string()) throw PackError(pack.configName + ": " + what + " is not a file name");
        KeySounds sounds{{Source{findPackFile(pack, file.get<std::string>(), {}, what), std::nullopt}}, {}};
        if (entry.is_array() && entry.size() >= 2 && entry[1].is_string())
            sounds.release.push_back({findPackFile(pack, entry[1].get<std::string>(), {}, what + " release"), std::nullopt});
        return sounds;
    };
    PackSounds sounds{stringMember(config, "name").value_or(pack.folderName), "MechvibesDX", {}, {}, {}};
    readKeys(sounds, read);
    return mapPack(std::move(sounds));
}

}  // namespace rondu::packs
