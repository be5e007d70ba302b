#include "platform/linux/KeyTable.h"

#include <linux/input-event-codes.h>

#include <array>

#include "platform/VirtualKeys.h"

namespace rondu::platform::linux_ {
namespace {

using namespace platform;  // the virtual-key codes

struct Entry {
    int code;
    int virtualKey;
};

// Where Windows and a US layout agree on a key, whatever the lock state.
constexpr Entry kFixed[] = {
    {KEY_A, 'A'}, {KEY_B, 'B'}, {KEY_C, 'C'}, {KEY_D, 'D'}, {KEY_E, 'E'}, {KEY_F, 'F'}, {KEY_G, 'G'},
    {KEY_H, 'H'}, {KEY_I, 'I'}, {KEY_J, 'J'}, {KEY_K, 'K'}, {KEY_L, 'L'}, {KEY_M, 'M'}, {KEY_N, 'N'},
    {KEY_O, 'O'}, {KEY_P, 'P'}, {KEY_Q, 'Q'}, {KEY_R, 'R'}, {KEY_S, 'S'}, {KEY_T, 'T'}, {KEY_U, 'U'},
    {KEY_V, 'V'}, {KEY_W, 'W'}, {KEY_X, 'X'}, {KEY_Y, 'Y'}, {KEY_Z, 'Z'},
    {KEY_1, '1'}, {KEY_2, '2'}, {KEY_3, '3'}, {KEY_4, '4'}, {KEY_5, '5'}, {KEY_6, '6'}, {KEY_7, '7'},
    {KEY_8, '8'}, {KEY_9, '9'}, {KEY_0, '0'},
    // The OEM keys, by their place on the US keyboard.
    {KEY_SEMICOLON, VK_OEM_1}, {KEY_EQUAL, VK_OEM_PLUS}, {KEY_COMMA, VK_OEM_COMMA}, {KEY_MINUS, VK_OEM_MINUS},
    {KEY_DOT, VK_OEM_PERIOD},
    {KEY_SLASH, VK_OEM_2}, {KEY_GRAVE, VK_OEM_3}, {KEY_LEFTBRACE, VK_OEM_4}, {KEY_BACKSLASH, VK_OEM_5},
    {KEY_RIGHTBRACE, VK_OEM_6}, {KEY_APOSTROPHE, VK_OEM_7}, {KEY_102ND, VK_OEM_102},
    {KEY_BACKSPACE, VK_BACK}, {KEY_TAB, VK_TAB}, {KEY_ENTER, VK_RETURN}, {KEY_KPENTER, VK_RETURN},
    {KEY_PAUSE, VK_PAUSE}, {KEY_CAPSLOCK, VK_CAPITAL}, {KEY_ESC, VK_ESCAPE}, {KEY_SPACE, VK_SPACE},
    {KEY_LEFTSHIFT, VK_SHIFT}, {KEY_RIGHTSHIFT, VK_SHIFT}, {KEY_LEFTCTRL, VK_CONTROL}, {KEY_RIGHTCTRL, VK_CONTROL},
    {KEY_LEFTALT, VK_MENU}, {KEY_RIGHTALT, VK_MENU}, {KEY_LEFTMETA, VK_LWIN}, {KEY_RIGHTMETA, VK_RWIN},
    {KEY_COMPOSE, VK_APPS},
    {KEY_PAGEUP, VK_PRIOR}, {KEY_PAGEDOWN, VK_NEXT}, {KEY_END, VK_END}, {KEY_HOME, VK_HOME}, {KEY_LEFT, VK_LEFT},
    {KEY_UP, VK_UP}, {KEY_RIGHT, VK_RIGHT}, {KEY_DOWN, VK_DOWN}, {KEY_INSERT, VK_INSERT}, {KEY_DELETE, VK_DELETE},
    // The Print key of some keyboards is VK_PRINT; the usual Print Screen key is VK_SNAPSHOT.
    {KEY_PRINT, VK_PRINT}, {KEY_SYSRQ, VK_SNAPSHOT},
    {KEY_KPASTERISK, VK_MULTIPLY}, {KEY_KPPLUS, VK_ADD}, {KEY_KPMINUS, VK_SUBTRACT}, {KEY_KPSLASH, VK_DIVIDE},
    {KEY_F1, functionKey(1)}, {KEY_F2, functionKey(2)}, {KEY_F3, functionKey(3)}, {KEY_F4, functionKey(4)},
    {KEY_F5, functionKey(5)}, {KEY_F6, functionKey(6)}, {KEY_F7, functionKey(7)}, {KEY_F8, functionKey(8)},
    {KEY_F9, functionKey(9)}, {KEY_F10, functionKey(10)}, {KEY_F11, functionKey(11)}, {KEY_F12, functionKey(12)},
    {KEY_NUMLOCK, VK_NUMLOCK}, {KEY_SCROLLLOCK, VK_SCROLL},
};

struct KeypadEntry {
    int code;
    int withNumLock;
    int withoutNumLock;
};

constexpr KeypadEntry kKeypad[] = {
    {KEY_KP0, VK_NUMPAD0, VK_INSERT}, {KEY_KP1, VK_NUMPAD1, VK_END},   {KEY_KP2, VK_NUMPAD2, VK_DOWN},
    {KEY_KP3, VK_NUMPAD3, VK_NEXT},   {KEY_KP4, VK_NUMPAD4, VK_LEFT},  {KEY_KP5, VK_NUMPAD5, VK_CLEAR},
    {KEY_KP6, VK_NUMPAD6, VK_RIGHT},  {KEY_KP7, VK_NUMPAD7, VK_HOME},  {KEY_KP8, VK_NUMPAD8, VK_UP},
    {KEY_KP9, VK_NUMPAD9, VK_PRIOR},  {KEY_KPDOT, VK_DECIMAL, VK_DELETE},
};

// X keycodes stop at 255, so no key the X source hears lies beyond this.
constexpr int kTableSize = 256;

struct Table {
    std::array<unsigned char, kTableSize> withNumLock{};
    std::array<unsigned char, kTableSize> withoutNumLock{};
};

constexpr Table makeTable() {
    Table table;
    for (const Entry& e : kFixed) {
        table.withNumLock[e.code] = static_cast<unsigned char>(e.virtualKey);
        table.withoutNumLock[e.code] = static_cast<unsigned char>(e.virtualKey);
    }
    for (const KeypadEntry& e : kKeypad) {
        table.withNumLock[e.code] = static_cast<unsigned char>(e.withNumLock);
        table.withoutNumLock[e.code] = static_cast<unsigned char>(e.withoutNumLock);
    }
    return table;
}

constexpr Table kTable = makeTable();

struct Button {
    int evdevCode;
    int xButton;
    int virtualKey;
};

// X numbers the middle button 2 and the right one 3.
constexpr Button kButtons[] = {
    {BTN_LEFT, 1, VK_LBUTTON},
    {BTN_RIGHT, 3, VK_RBUTTON},
    {BTN_MIDDLE, 2, VK_MBUTTON},
};

}  // namespace

int virtualKeyOf(int evdevCode, bool numLock) {
    if (evdevCode < 0 || evdevCode >= kTableSize) return 0;
    return numLock ? kTable.withNumLock[evdevCode] : kTable.withoutNumLock[evdevCode];
}

int virtualKeyOfButton(int evdevCode) {
    for (const Button& b : kButtons)
        if (b.evdevCode == evdevCode) return b.virtualKey;
    return 0;
}

int evdevCodeOfXButton(int xButton) {
    for (const Button& b : kButtons)
        if (b.xButton == xButton) return b.evdevCode;
    return 0;
}

}  // namespace rondu::platform::linux_
