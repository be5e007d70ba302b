// MechvibesDX packs: config.json with "config_version" (a string or a
// number) and keys named as the web names them (KeyA, Space, Enter,
// NumpadEnter, Backspace, Tab, Escape, F1). Current files: "audio_file",
// "definition_method" "single" or "multi", "definitions" whose entries hold
// "timing": [[start_ms, end_ms], ...] (press first, release second) and, in
// "multi" packs, their own "audio_file". Older files: "source", "method" and
// "defs" with the pairs directly as [start_ms, length_ms] (or a file name in
// "multi" packs). The field names tell the two apart.
#include "packs/Formats.h"
#include "packs/Json.h"
#include "packs/Limits.h"
#include "packs/PackFiles.h"
#include "packs/Roles.h"

namespace rondu::packs {
namespace {

const char* webName(Key key) {
    switch (key) {
        case Key::A: return "KeyA";
        case Key::Space: return "Space";
        case Key::Enter: return "Enter";
        case Key::KeypadEnter: return "NumpadEnter";
        case Key::Backspace: return "Backspace";
        case Key::Tab: return "Tab";
        case Key::Escape: return "Escape";
        case Key::F1: return "F1";
    }
    return "";
}

struct Style {
    const char* file;
    const char* method;
    const char* table;
    bool pairsAreStartEnd;
};
constexpr Style kCurrent{"audio_file", "definition_method", "definitions", true};
constexpr Style kOlder{"source", "method", "defs", false};

// The press pair of a timing list: [[a, b], ...] or a bare [a, b].
std::optional<Slice> pressSlice(const PackInput& pack, const Json& timing, bool startEnd, const std::string& what) {
    if (!timing.is_array() || timing.empty()) return std::nullopt;
    const Json& pair = timing[0].is_array() ? timing[0] : timing;
    if (pair.size() < 2) throw PackError(pack.configName + ": " + what + " has no press timing");
    const auto a = numberOf(pair[0]);
    const auto b = numberOf(pair[1]);
    if (!a || !b) throw PackError(pack.configName + ": " + what + " has no press timing");
    return checkedSlice(pack, a.value(), startEnd ? b.value() - a.value() : b.value(), what);
}

}  // namespace

PackMap readMechvibesDX(const PackInput& pack, const Json& config) {
    const Style* style = config.contains(kCurrent.table) ? &kCurrent : &kOlder;
    const Json& table = config[style->table];
    if (!table.is_object()) throw PackError(pack.configName + ": \"" + style->table + "\" is not an object");
    if (table.size() > kMaxKeys)
        throw PackError(pack.configName + ": more than " + std::to_string(kMaxKeys) + " keys");
    const std::string method = stringMember(config, style->method).value_or("single");
    if (method != "single" && method != "multi")
        throw PackError(pack.configName + ": unknown " + style->method + " \"" + method + "\"");
    const auto shared = stringMember(config, style->file);
    std::string sharedFile;
    if (method == "single") {
        if (!shared) throw PackError(pack.configName + ": a \"single\" pack without \"" + style->file + "\"");
        sharedFile = findPackFile(pack, *shared, {}, std::string("\"") + style->file + "\"");
    }

    auto press = [&](Key key) -> std::optional<Source> {
        const auto it = table.find(webName(key));
        if (it == table.end() || it->is_null()) return std::nullopt;
        const std::string what = std::string("key ") + webName(key);
        const Json& entry = *it;
        const bool current = style == &kCurrent;
        if (current && !entry.is_object()) throw PackError(pack.configName + ": " + what + " is not an object");
        const Json& timing = current ? entry.value("timing", Json()) : entry;
        if (method == "single") {
            auto slice = pressSlice(pack, timing, current, what);
            if (!slice) throw PackError(pack.configName + ": " + what + " has no press timing");
            return Source{sharedFile, slice};
        }
        if (current) {
            const auto own = stringMember(entry, "audio_file");
            if (!own) throw PackError(pack.configName + ": " + what + " has no audio_file");
            return Source{findPackFile(pack, *own, {}, what), pressSlice(pack, timing, true, what)};
        }
        const Json& file = entry.is_array() && !entry.empty() ? entry[0] : entry;
        if (!file.is_string()) throw PackError(pack.configName + ": " + what + " is not a file name");
        return Source{findPackFile(pack, file.get<std::string>(), {}, what), std::nullopt};
    };
    const std::string name = stringMember(config, "name").value_or(pack.folderName);
    return mapRoles(name, "MechvibesDX", press, std::nullopt);
}

}  // namespace rondu::packs
