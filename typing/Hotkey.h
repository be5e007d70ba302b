#pragma once
// The key combination that switches sounds off and on, as the settings file
// writes it: modifiers and one key joined by "+", "Ctrl+Shift+F12" (the
// default) or "Ctrl+Alt+M". The key is a name of platform/VirtualKeyNames.h;
// at least one of Ctrl, Shift and Alt comes with it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/VirtualKeys.h"

namespace rondu::typing {

struct Hotkey {
    int key = platform::VK_F12;
    bool ctrl = true, shift = true, alt = false;

    // The default is the poll's own F12 handling, with its quirks kept.
    bool isDefault() const { return *this == Hotkey{}; }
    bool operator==(const Hotkey&) const = default;
};

inline constexpr std::string_view kDefaultHotkeyText = "Ctrl+Shift+F12";

// Names matched without regard to case, blanks around each part allowed;
// nullopt for anything else: no key, two keys, a modifier or a mouse button
// or Caps Lock as the key, no modifier.
std::optional<Hotkey> parseHotkey(std::string_view text);
// As the settings file writes it: "Ctrl+Shift+F12", modifiers in that order.
std::string hotkeyText(const Hotkey& hotkey);

}  // namespace rondu::typing
