#include "platform/linux/KeyTable.h"

#include <linux/input-event-codes.h>

#include <array>

namespace rondu::platform::linux_ {
namespace {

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
    {KEY_SEMICOLON, 186}, {KEY_EQUAL, 187}, {KEY_COMMA, 188}, {KEY_MINUS, 189}, {KEY_DOT, 190},
    {KEY_SLASH, 191}, {KEY_GRAVE, 192}, {KEY_LEFTBRACE, 219}, {KEY_BACKSLASH, 220},
    {KEY_RIGHTBRACE, 221}, {KEY_APOSTROPHE, 222}, {KEY_102ND, 226},
    {KEY_BACKSPACE, 8}, {KEY_TAB, 9}, {KEY_ENTER, 13}, {KEY_KPENTER, 13}, {KEY_PAUSE, 19},
    {KEY_CAPSLOCK, 20}, {KEY_ESC, 27}, {KEY_SPACE, 32},
    {KEY_LEFTSHIFT, 16}, {KEY_RIGHTSHIFT, 16}, {KEY_LEFTCTRL, 17}, {KEY_RIGHTCTRL, 17},
    {KEY_LEFTALT, 18}, {KEY_RIGHTALT, 18}, {KEY_LEFTMETA, 91}, {KEY_RIGHTMETA, 92}, {KEY_COMPOSE, 93},
    {KEY_PAGEUP, 33}, {KEY_PAGEDOWN, 34}, {KEY_END, 35}, {KEY_HOME, 36}, {KEY_LEFT, 37}, {KEY_UP, 38},
    {KEY_RIGHT, 39}, {KEY_DOWN, 40}, {KEY_INSERT, 45}, {KEY_DELETE, 46},
    // The Print key of some keyboards is VK_PRINT; the usual Print Screen key is VK_SNAPSHOT.
    {KEY_PRINT, 42}, {KEY_SYSRQ, 44},
    {KEY_KPASTERISK, 106}, {KEY_KPPLUS, 107}, {KEY_KPMINUS, 109}, {KEY_KPSLASH, 111},
    {KEY_F1, 112}, {KEY_F2, 113}, {KEY_F3, 114}, {KEY_F4, 115}, {KEY_F5, 116}, {KEY_F6, 117},
    {KEY_F7, 118}, {KEY_F8, 119}, {KEY_F9, 120}, {KEY_F10, 121}, {KEY_F11, 122}, {KEY_F12, 123},
    {KEY_NUMLOCK, 144}, {KEY_SCROLLLOCK, 145},
};

struct KeypadEntry {
    int code;
    int withNumLock;
    int withoutNumLock;
};

constexpr KeypadEntry kKeypad[] = {
    {KEY_KP0, 96, 45},  {KEY_KP1, 97, 35},  {KEY_KP2, 98, 40},  {KEY_KP3, 99, 34},
    {KEY_KP4, 100, 37}, {KEY_KP5, 101, 12}, {KEY_KP6, 102, 39}, {KEY_KP7, 103, 36},
    {KEY_KP8, 104, 38}, {KEY_KP9, 105, 33}, {KEY_KPDOT, 110, 46},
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

}  // namespace

int virtualKeyOf(int evdevCode, bool numLock) {
    if (evdevCode < 0 || evdevCode >= kTableSize) return 0;
    return numLock ? kTable.withNumLock[evdevCode] : kTable.withoutNumLock[evdevCode];
}

}  // namespace rondu::platform::linux_
