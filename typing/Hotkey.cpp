#include "typing/Hotkey.h"

#include <algorithm>
#include <cctype>

#include "base/AsciiCase.h"
#include "platform/VirtualKeyNames.h"

namespace rondu::typing {
namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Keys the poll reads for other ends: the modifiers themselves, Caps Lock
// (the tracker's), the mouse buttons.
bool canBeTheKey(int code) {
    using namespace platform;
    for (int other : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_CAPITAL})
        if (code == other) return false;
    return code != 0 && !isMouseButton(code);
}

}  // namespace

std::optional<Hotkey> parseHotkey(std::string_view text) {
    Hotkey hotkey{0, false, false, false};
    while (true) {
        const auto plus = text.find('+');
        const std::string_view part = trimmed(text.substr(0, plus));
        if (plus == std::string_view::npos) {
            hotkey.key = platform::virtualKeyCode(part);
            break;
        }
        bool* modifier = sameNameIgnoringCase(part, "Ctrl")    ? &hotkey.ctrl
                         : sameNameIgnoringCase(part, "Shift") ? &hotkey.shift
                         : sameNameIgnoringCase(part, "Alt")   ? &hotkey.alt
                                                     : nullptr;
        if (!modifier || *modifier) return std::nullopt;
        *modifier = true;
        text.remove_prefix(plus + 1);
    }
    if (!canBeTheKey(hotkey.key) || !(hotkey.ctrl || hotkey.shift || hotkey.alt)) return std::nullopt;
    return hotkey;
}

std::string hotkeyText(const Hotkey& hotkey) {
    std::string text;
    if (hotkey.ctrl) text += "Ctrl+";
    if (hotkey.shift) text += "Shift+";
    if (hotkey.alt) text += "Alt+";
    return text.append(platform::virtualKeyName(hotkey.key));
}

}  // namespace rondu::typing
