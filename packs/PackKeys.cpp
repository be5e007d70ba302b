#include "packs/PackKeys.h"

#include <stdexcept>

#include "platform/VirtualKeys.h"

namespace rondu::packs {
namespace {

using namespace platform;  // the virtual-key codes

constexpr int kExtended = 0xE00;   // libuiohook's prefix for E0 keys
constexpr int kArrow = 0xE000;     // and for the arrow keys

constexpr PackKey kKeys[] = {
    {"A", 'A', 30, 30, "KeyA", {"a"}}, {"B", 'B', 48, 48, "KeyB", {"b"}}, {"C", 'C', 46, 46, "KeyC", {"c"}},
    {"D", 'D', 32, 32, "KeyD", {"d"}}, {"E", 'E', 18, 18, "KeyE", {"e"}}, {"F", 'F', 33, 33, "KeyF", {"f"}},
    {"G", 'G', 34, 34, "KeyG", {"g"}}, {"H", 'H', 35, 35, "KeyH", {"h"}}, {"I", 'I', 23, 23, "KeyI", {"i"}},
    {"J", 'J', 36, 36, "KeyJ", {"j"}}, {"K", 'K', 37, 37, "KeyK", {"k"}}, {"L", 'L', 38, 38, "KeyL", {"l"}},
    {"M", 'M', 50, 50, "KeyM", {"m"}}, {"N", 'N', 49, 49, "KeyN", {"n"}}, {"O", 'O', 24, 24, "KeyO", {"o"}},
    {"P", 'P', 25, 25, "KeyP", {"p"}}, {"Q", 'Q', 16, 16, "KeyQ", {"q"}}, {"R", 'R', 19, 19, "KeyR", {"r"}},
    {"S", 'S', 31, 31, "KeyS", {"s"}}, {"T", 'T', 20, 20, "KeyT", {"t"}}, {"U", 'U', 22, 22, "KeyU", {"u"}},
    {"V", 'V', 47, 47, "KeyV", {"v"}}, {"W", 'W', 17, 17, "KeyW", {"w"}}, {"X", 'X', 45, 45, "KeyX", {"x"}},
    {"Y", 'Y', 21, 21, "KeyY", {"y"}}, {"Z", 'Z', 44, 44, "KeyZ", {"z"}},
    {"1", VK_1, 2, 2, "Digit1", {"1"}}, {"2", VK_2, 3, 3, "Digit2", {"2"}}, {"3", VK_3, 4, 4, "Digit3", {"3"}},
    {"4", VK_4, 5, 5, "Digit4", {"4"}}, {"5", VK_5, 6, 6, "Digit5", {"5"}}, {"6", VK_6, 7, 7, "Digit6", {"6"}},
    {"7", VK_7, 8, 8, "Digit7", {"7"}}, {"8", VK_8, 9, 9, "Digit8", {"8"}}, {"9", VK_9, 10, 10, "Digit9", {"9"}},
    {"0", VK_0, 11, 11, "Digit0", {"0"}},
    {"Space", VK_SPACE, 57, 57, "Space", {"space"}},
    {"Enter", VK_RETURN, 28, 28, "Enter", {"enter", "return"}},
    {"Backspace", VK_BACK, 14, 14, "Backspace", {"backspace", "del"}},
    {"Tab", VK_TAB, 15, 15, "Tab", {"tab"}},
    {"Escape", VK_ESCAPE, 1, 1, "Escape", {"esc", "escape"}},
    {"-", VK_OEM_MINUS, 12, 12, "Minus", {"minus", "-"}},
    {"=", VK_OEM_PLUS, 13, 13, "Equal", {"equal", "="}},
    {"[", VK_OEM_4, 26, 26, "BracketLeft", {"bracketleft", "["}},
    {"]", VK_OEM_6, 27, 27, "BracketRight", {"bracketright", "]"}},
    {";", VK_OEM_1, 39, 39, "Semicolon", {"semicolon", ";"}},
    {"'", VK_OEM_7, 40, 40, "Quote", {"quote", "'"}},
    {"`", VK_OEM_3, 41, 41, "Backquote", {"backquote", "`"}},
    {"\\", VK_OEM_5, 43, 43, "Backslash", {"backslash", "\\"}},
    {",", VK_OEM_COMMA, 51, 51, "Comma", {"comma", ","}},
    {".", VK_OEM_PERIOD, 52, 52, "Period", {"period", "."}},
    {"/", VK_OEM_2, 53, 53, "Slash", {"slash", "/"}},
    {"ISO \\", VK_OEM_102, 86, 86, "IntlBackslash", {}},
    {"left Shift", VK_SHIFT, 42, 42, "ShiftLeft", {"shift", "lshift"}},
    {"right Shift", VK_SHIFT, 54, 54, "ShiftRight", {"rshift"}},
    {"left Ctrl", VK_CONTROL, 29, 29, "ControlLeft", {"ctrl", "control"}},
    {"right Ctrl", VK_CONTROL, kExtended + 29, 97, "ControlRight", {"rctrl"}},
    {"left Alt", VK_MENU, 56, 56, "AltLeft", {"alt", "option"}},
    {"right Alt", VK_MENU, kExtended + 56, 100, "AltRight", {"ralt", "roption"}},
    {"left Windows", VK_LWIN, kExtended + 91, 125, "MetaLeft", {"cmd", "command"}},
    {"right Windows", VK_RWIN, kExtended + 92, 126, "MetaRight", {"rcmd"}},
    {"Menu", VK_APPS, kExtended + 93, 127, "ContextMenu", {"menu"}},
    {"Caps Lock", VK_CAPITAL, 58, 58, "CapsLock", {"capslock", "caps"}},
    {"F1", functionKey(1), 59, 59, "F1", {"f1"}}, {"F2", functionKey(2), 60, 60, "F2", {"f2"}},
    {"F3", functionKey(3), 61, 61, "F3", {"f3"}}, {"F4", functionKey(4), 62, 62, "F4", {"f4"}},
    {"F5", functionKey(5), 63, 63, "F5", {"f5"}}, {"F6", functionKey(6), 64, 64, "F6", {"f6"}},
    {"F7", functionKey(7), 65, 65, "F7", {"f7"}}, {"F8", functionKey(8), 66, 66, "F8", {"f8"}},
    {"F9", functionKey(9), 67, 67, "F9", {"f9"}}, {"F10", functionKey(10), 68, 68, "F10", {"f10"}},
    {"F11", functionKey(11), 87, 87, "F11", {"f11"}}, {"F12", functionKey(12), 88, 88, "F12", {"f12"}},
    {"Print Screen", VK_SNAPSHOT, kExtended + 55, 99, "PrintScreen", {"printscreen"}},
    {"Scroll Lock", VK_SCROLL, 70, 70, "ScrollLock", {"scrolllock"}},
    {"Pause", VK_PAUSE, kExtended + 69, 119, "Pause", {"pause"}},
    {"Insert", VK_INSERT, kExtended + 82, 110, "Insert", {"insert"}},
    {"Delete", VK_DELETE, kExtended + 83, 111, "Delete", {"delete", "forwarddelete"}},
    {"Home", VK_HOME, kExtended + 71, 102, "Home", {"home"}},
    {"End", VK_END, kExtended + 79, 107, "End", {"end"}},
    {"Page Up", VK_PRIOR, kExtended + 73, 104, "PageUp", {"pageup"}},
    {"Page Down", VK_NEXT, kExtended + 81, 109, "PageDown", {"pagedown"}},
    {"Up", VK_UP, kArrow + 72, 103, "ArrowUp", {"up", "arrowup"}},
    {"Left", VK_LEFT, kArrow + 75, 105, "ArrowLeft", {"left", "arrowleft"}},
    {"Down", VK_DOWN, kArrow + 80, 108, "ArrowDown", {"down", "arrowdown"}},
    {"Right", VK_RIGHT, kArrow + 77, 106, "ArrowRight", {"right", "arrowright"}},
    {"Num Lock", VK_NUMLOCK, 69, 69, "NumLock", {"numlock"}},
    {"keypad /", VK_DIVIDE, kExtended + 53, 98, "NumpadDivide", {"numpaddivide"}},
    {"keypad *", VK_MULTIPLY, 55, 55, "NumpadMultiply", {"numpadmultiply"}},
    {"keypad -", VK_SUBTRACT, 74, 74, "NumpadSubtract", {"numpadsubtract"}},
    {"keypad +", VK_ADD, 78, 78, "NumpadAdd", {"numpadadd"}},
    {"keypad Enter", VK_RETURN, kExtended + 28, 96, "NumpadEnter", {"numpadenter", "kpenter"}},
    {"keypad .", VK_DECIMAL, 83, 83, "NumpadDecimal", {"numpaddecimal"}},
    {"keypad 0", VK_NUMPAD0, 82, 82, "Numpad0", {"numpad0"}}, {"keypad 1", VK_NUMPAD1, 79, 79, "Numpad1", {"numpad1"}},
    {"keypad 2", VK_NUMPAD2, 80, 80, "Numpad2", {"numpad2"}}, {"keypad 3", VK_NUMPAD3, 81, 81, "Numpad3", {"numpad3"}},
    {"keypad 4", VK_NUMPAD4, 75, 75, "Numpad4", {"numpad4"}}, {"keypad 5", VK_NUMPAD5, 76, 76, "Numpad5", {"numpad5"}},
    {"keypad 6", VK_NUMPAD6, 77, 77, "Numpad6", {"numpad6"}}, {"keypad 7", VK_NUMPAD7, 71, 71, "Numpad7", {"numpad7"}},
    {"keypad 8", VK_NUMPAD8, 72, 72, "Numpad8", {"numpad8"}}, {"keypad 9", VK_NUMPAD9, 73, 73, "Numpad9", {"numpad9"}},
};

}  // namespace

std::span<const PackKey> packKeys() { return kKeys; }

std::size_t packKeyIndex(std::string_view label) {
    for (std::size_t i = 0; i < std::size(kKeys); ++i)
        if (kKeys[i].label == label) return i;
    throw std::logic_error("no pack key " + std::string(label));
}

}  // namespace rondu::packs
