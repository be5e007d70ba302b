#include "packs/Roles.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace rondu::packs {

std::string_view keyLabel(Key key) {
    switch (key) {
        case Key::A: return "A";
        case Key::Space: return "Space";
        case Key::Enter: return "Enter";
        case Key::KeypadEnter: return "keypad Enter";
        case Key::Backspace: return "Backspace";
        case Key::Tab: return "Tab";
        case Key::Escape: return "Escape";
        case Key::F1: return "F1";
    }
    return "?";
}

PackMap mapRoles(std::string name, std::string format, const PressLookup& press,
                 const std::optional<Source>& defaultSound) {
    auto firstOf = [&](const std::vector<Key>& keys) -> std::optional<Assignment> {
        for (Key key : keys)
            if (auto source = press(key))
                return Assignment{std::move(*source), "key " + std::string(keyLabel(key)), false};
        return std::nullopt;
    };

    PackMap map{std::move(name), std::move(format), {}};
    auto letter = firstOf({Key::A});
    if (!letter && defaultSound) letter = Assignment{*defaultSound, "the pack's default sound", false};
    if (!letter) throw PackError("the pack has no sound for the A key and no default sound");
    map.roles[static_cast<std::size_t>(Role::Letter)] = *letter;

    const std::pair<Role, std::vector<Key>> others[] = {
        {Role::Space, {Key::Space}},
        {Role::Enter, {Key::Enter, Key::KeypadEnter}},
        {Role::Backspace, {Key::Backspace}},
        {Role::Bell, {Key::Tab, Key::Escape, Key::F1}},
    };
    for (const auto& [role, keys] : others) {
        auto found = firstOf(keys);
        map.roles[static_cast<std::size_t>(role)] =
            found ? *found : Assignment{letter->source, letter->from, true};
    }
    return map;
}

}  // namespace rondu::packs
