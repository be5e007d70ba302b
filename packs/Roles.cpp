#include "packs/Roles.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/VirtualKeyNames.h"

namespace rondu::packs {
namespace {

// The keys each of the five sounds comes from, the first the pack defines.
const std::array<std::vector<std::string_view>, kRoleCount>& roleKeys() {
    static const std::array<std::vector<std::string_view>, kRoleCount> keys = {{
        {"A"}, {"Space"}, {"Enter", "keypad Enter"}, {"Backspace"}, {"Tab", "Escape", "F1"}}};
    return keys;
}

bool isRoleKey(std::string_view label) {
    return std::ranges::any_of(roleKeys(), [&](const auto& keys) { return std::ranges::find(keys, label) != keys.end(); });
}

std::string keyText(const PackKey& key) { return "key " + std::string(key.label); }

schemes::SchemeFile releaseOf(schemes::SchemeFile press) {
    press.release = true;
    return press;
}

struct Take {
    Source source;
    std::string from;
};

// Adds each source not taken yet, up to schemes::kMaxTakes in all.
void addTakes(std::vector<Take>& takes, const std::vector<Source>& sources, const std::string& from) {
    for (const auto& source : sources)
        if (takes.size() < schemes::kMaxTakes &&
            std::ranges::none_of(takes, [&](const Take& take) { return take.source == source; }))
            takes.push_back({source, from});
}

std::vector<Take> takesOf(const std::vector<Source>& sources, const std::string& from) {
    std::vector<Take> takes;
    addTakes(takes, sources, from);
    return takes;
}

bool sameSources(const std::vector<Take>& a, const std::vector<Take>& b) {
    return std::ranges::equal(a, b, [](const Take& x, const Take& y) { return x.source == y.source; });
}

}  // namespace

void readKeys(PackSounds& sounds, const std::function<KeySounds(const PackKey&)>& read) {
    const auto keys = packKeys();
    sounds.keys.assign(keys.size(), {});
    for (std::size_t i = 0; i < keys.size(); ++i) {
        try {
            sounds.keys[i] = read(keys[i]);
        } catch (const PackError& e) {
            if (isRoleKey(keys[i].label)) throw;
            sounds.notes.push_back(std::string(e.what()) + ": " + keyText(keys[i]) + " left out");
        }
    }
}

std::string roleKeysText(std::size_t role) {
    // Two keys that are one virtual key (both Enters) are one key to the reader.
    std::vector<std::string_view> labels;
    std::set<int> seen;
    for (const auto label : roleKeys()[role])
        if (seen.insert(packKeys()[packKeyIndex(label)].virtualKey).second) labels.push_back(label);
    std::string text;
    for (std::size_t i = 0; i < labels.size(); ++i)
        text.append(i == 0 ? "" : i + 1 == labels.size() ? " or " : ", ").append(labels[i]);
    return text;
}

PackMap mapPack(PackSounds sounds) {
    const auto keys = packKeys();
    PackMap map{std::move(sounds.name), std::move(sounds.format), {}, {}, std::move(sounds.notes)};
    // The first take is the file itself, the others its variants.
    auto add = [&](schemes::SchemeFile file, const std::vector<Take>& takes, std::size_t first = 0) {
        for (std::size_t take = first; take < takes.size(); ++take) {
            file.variant = static_cast<int>(take) + 1;
            map.more.push_back({schemes::schemeFileName(file), Assignment{takes[take].source, takes[take].from, false}});
        }
    };
    const auto genericPress = takesOf(sounds.generic.press, "the pack's default sound");
    const auto genericRelease = takesOf(sounds.generic.release, "the pack's default release sound");

    // The five, and their variants and releases.
    for (std::size_t role = 0; role < kRoleCount; ++role) {
        const schemes::SchemeFile press{.base = schemes::baseName(kClassFiles[role])};
        const KeySounds* found = nullptr;
        std::string from;
        for (const auto label : roleKeys()[role]) {
            const auto index = packKeyIndex(label);
            if (!sounds.keys[index].press.empty()) {
                found = &sounds.keys[index];
                from = keyText(keys[index]);
                break;
            }
        }
        auto takes = takesOf(found ? found->press : std::vector<Source>{}, from);
        const bool isLetter = role == static_cast<std::size_t>(Role::Letter);
        if (isLetter) addTakes(takes, sounds.generic.press, "the pack's default sound");
        if (isLetter && takes.empty()) throw PackError("the pack has no sound for the A key and no default sound");
        const auto& letter = map.roles[static_cast<std::size_t>(Role::Letter)];
        map.roles[role] = takes.empty() ? Assignment{letter.source, letter.from, true}
                                        : Assignment{takes[0].source, takes[0].from, false};
        add(press, takes, 1);
        add(releaseOf(press), found && !found->release.empty() ? takesOf(found->release, from + " release")
                                                               : genericRelease);
    }

    // Every key the pack defines, the first of the keys that are one virtual key.
    std::set<int> pressed, released;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto& key = keys[i];
        const schemes::SchemeFile own{.ownKey = true, .base = platform::virtualKeyName(key.virtualKey)};
        const auto press = takesOf(sounds.keys[i].press, keyText(key));
        if (!press.empty() && !sameSources(press, genericPress) && pressed.insert(key.virtualKey).second)
            add(own, press);
        const auto release = takesOf(sounds.keys[i].release, keyText(key) + " release");
        if (!release.empty() && !sameSources(release, genericRelease) && released.insert(key.virtualKey).second)
            add(releaseOf(own), release);
    }
    return map;
}

}  // namespace rondu::packs
