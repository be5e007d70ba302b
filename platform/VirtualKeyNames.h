#pragma once
// The names of the virtual-key codes of VirtualKeys.h as scheme files use
// them: the name without "VK_", upper case ("A", "SPACE", "OEM_1"), so that
// keys/RETURN.wav is the sound of VK_RETURN.
#include <string_view>
#include <vector>

#include "platform/VirtualKeys.h"

namespace rondu::platform {

struct NamedKey {
    int code;
    std::string_view name;
};

inline constexpr NamedKey kVirtualKeyNames[] = {
    {'A', "A"}, {'B', "B"}, {'C', "C"}, {'D', "D"}, {'E', "E"}, {'F', "F"}, {'G', "G"}, {'H', "H"}, {'I', "I"},
    {'J', "J"}, {'K', "K"}, {'L', "L"}, {'M', "M"}, {'N', "N"}, {'O', "O"}, {'P', "P"}, {'Q', "Q"}, {'R', "R"},
    {'S', "S"}, {'T', "T"}, {'U', "U"}, {'V', "V"}, {'W', "W"}, {'X', "X"}, {'Y', "Y"}, {'Z', "Z"},
    {VK_0, "0"}, {VK_1, "1"}, {VK_2, "2"}, {VK_3, "3"}, {VK_4, "4"}, {VK_5, "5"}, {VK_6, "6"}, {VK_7, "7"},
    {VK_8, "8"}, {VK_9, "9"},
    {VK_SPACE, "SPACE"}, {VK_RETURN, "RETURN"}, {VK_BACK, "BACK"}, {VK_TAB, "TAB"}, {VK_ESCAPE, "ESCAPE"},
    {VK_SHIFT, "SHIFT"}, {VK_CONTROL, "CONTROL"}, {VK_MENU, "MENU"}, {VK_CAPITAL, "CAPITAL"},
    {VK_LWIN, "LWIN"}, {VK_RWIN, "RWIN"}, {VK_APPS, "APPS"},
    {functionKey(1), "F1"}, {functionKey(2), "F2"}, {functionKey(3), "F3"}, {functionKey(4), "F4"},
    {functionKey(5), "F5"}, {functionKey(6), "F6"}, {functionKey(7), "F7"}, {functionKey(8), "F8"},
    {functionKey(9), "F9"}, {functionKey(10), "F10"}, {functionKey(11), "F11"}, {functionKey(12), "F12"},
    {VK_OEM_1, "OEM_1"}, {VK_OEM_PLUS, "OEM_PLUS"}, {VK_OEM_COMMA, "OEM_COMMA"}, {VK_OEM_MINUS, "OEM_MINUS"},
    {VK_OEM_PERIOD, "OEM_PERIOD"}, {VK_OEM_2, "OEM_2"}, {VK_OEM_3, "OEM_3"}, {VK_OEM_4, "OEM_4"},
    {VK_OEM_5, "OEM_5"}, {VK_OEM_6, "OEM_6"}, {VK_OEM_7, "OEM_7"}, {VK_OEM_102, "OEM_102"},
    {VK_NUMPAD0, "NUMPAD0"}, {VK_NUMPAD1, "NUMPAD1"}, {VK_NUMPAD2, "NUMPAD2"}, {VK_NUMPAD3, "NUMPAD3"},
    {VK_NUMPAD4, "NUMPAD4"}, {VK_NUMPAD5, "NUMPAD5"}, {VK_NUMPAD6, "NUMPAD6"}, {VK_NUMPAD7, "NUMPAD7"},
    {VK_NUMPAD8, "NUMPAD8"}, {VK_NUMPAD9, "NUMPAD9"},
    {VK_MULTIPLY, "MULTIPLY"}, {VK_ADD, "ADD"}, {VK_SUBTRACT, "SUBTRACT"}, {VK_DECIMAL, "DECIMAL"},
    {VK_DIVIDE, "DIVIDE"}, {VK_NUMLOCK, "NUMLOCK"}, {VK_SCROLL, "SCROLL"}, {VK_CLEAR, "CLEAR"},
    {VK_LEFT, "LEFT"}, {VK_UP, "UP"}, {VK_RIGHT, "RIGHT"}, {VK_DOWN, "DOWN"}, {VK_PRIOR, "PRIOR"},
    {VK_NEXT, "NEXT"}, {VK_END, "END"}, {VK_HOME, "HOME"}, {VK_INSERT, "INSERT"}, {VK_DELETE, "DELETE"},
    {VK_PAUSE, "PAUSE"}, {VK_PRINT, "PRINT"}, {VK_SNAPSHOT, "SNAPSHOT"},
    {VK_LBUTTON, "LBUTTON"}, {VK_RBUTTON, "RBUTTON"}, {VK_MBUTTON, "MBUTTON"},
};

// The name of a code, "" for a code without one.
constexpr std::string_view virtualKeyName(int code) {
    for (const auto& key : kVirtualKeyNames)
        if (key.code == code) return key.name;
    return {};
}

// Every named key, in code order.
const std::vector<NamedKey>& namedKeys();

// The code of a name, matched without regard to case; 0 for no key.
int virtualKeyCode(std::string_view name);

}  // namespace rondu::platform
