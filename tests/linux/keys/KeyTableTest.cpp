#include "platform/linux/KeyTable.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <set>

namespace rondu::platform::linux_ {
namespace {

struct Row {
    int code;
    int withNumLock;
    int withoutNumLock;
};

// Both lock states for every key; most keys ignore Num Lock.
constexpr Row kRows[] = {
    {KEY_A, 'A', 'A'}, {KEY_Q, 'Q', 'Q'}, {KEY_M, 'M', 'M'}, {KEY_Z, 'Z', 'Z'},
    {KEY_1, '1', '1'}, {KEY_9, '9', '9'}, {KEY_0, '0', '0'},
    {KEY_SEMICOLON, 186, 186}, {KEY_EQUAL, 187, 187}, {KEY_COMMA, 188, 188}, {KEY_MINUS, 189, 189},
    {KEY_DOT, 190, 190}, {KEY_SLASH, 191, 191}, {KEY_GRAVE, 192, 192}, {KEY_LEFTBRACE, 219, 219},
    {KEY_BACKSLASH, 220, 220}, {KEY_RIGHTBRACE, 221, 221}, {KEY_APOSTROPHE, 222, 222},
    {KEY_KP0, 96, 45}, {KEY_KP1, 97, 35}, {KEY_KP2, 98, 40}, {KEY_KP3, 99, 34}, {KEY_KP4, 100, 37},
    {KEY_KP5, 101, 12}, {KEY_KP6, 102, 39}, {KEY_KP7, 103, 36}, {KEY_KP8, 104, 38}, {KEY_KP9, 105, 33},
    {KEY_KPDOT, 110, 46},
    {KEY_KPASTERISK, 106, 106}, {KEY_KPPLUS, 107, 107}, {KEY_KPMINUS, 109, 109}, {KEY_KPSLASH, 111, 111},
    {KEY_KPENTER, 13, 13}, {KEY_ENTER, 13, 13},
    {KEY_LEFTSHIFT, 16, 16}, {KEY_RIGHTSHIFT, 16, 16}, {KEY_LEFTCTRL, 17, 17}, {KEY_RIGHTCTRL, 17, 17},
    {KEY_LEFTALT, 18, 18}, {KEY_RIGHTALT, 18, 18},
    {KEY_PRINT, 42, 42}, {KEY_SYSRQ, 44, 44}, {KEY_PAUSE, 19, 19},
    {KEY_F1, 112, 112}, {KEY_F11, 122, 122}, {KEY_F12, 123, 123},
    {KEY_CAPSLOCK, 20, 20}, {KEY_NUMLOCK, 144, 144}, {KEY_SCROLLLOCK, 145, 145},
    {KEY_SPACE, 32, 32}, {KEY_BACKSPACE, 8, 8}, {KEY_TAB, 9, 9}, {KEY_ESC, 27, 27},
    {KEY_HOME, 36, 36}, {KEY_END, 35, 35}, {KEY_PAGEUP, 33, 33}, {KEY_PAGEDOWN, 34, 34},
    {KEY_LEFT, 37, 37}, {KEY_UP, 38, 38}, {KEY_RIGHT, 39, 39}, {KEY_DOWN, 40, 40},
    {KEY_INSERT, 45, 45}, {KEY_DELETE, 46, 46},
    {KEY_MUTE, 0, 0}, {KEY_RESERVED, 0, 0}, {-1, 0, 0}, {KEY_MAX, 0, 0},
};

TEST(KeyTable, PhysicalKeysGiveUsLayoutCodes) {
    for (const Row& row : kRows) {
        EXPECT_EQ(virtualKeyOf(row.code, true), row.withNumLock) << "evdev code " << row.code << ", Num Lock on";
        EXPECT_EQ(virtualKeyOf(row.code, false), row.withoutNumLock) << "evdev code " << row.code << ", Num Lock off";
    }
}

// Every code the keyboard poll reads, and Caps Lock for its tracker, must
// come from some physical key, or that key can never sound.
TEST(KeyTable, EveryCodeThePollReadsHasAKey) {
    std::set<int> reachable;
    for (int code = 0; code < KEY_CNT; ++code) {
        reachable.insert(virtualKeyOf(code, true));
        reachable.insert(virtualKeyOf(code, false));
    }
    std::set<int> read{8, 9, 13, 16, 17, 18, 19, 20, 27, 32, 42, 144, 145};
    auto range = [&read](int first, int last) {
        for (int code = first; code <= last; ++code) read.insert(code);
    };
    range(33, 40);    // paging and arrows
    range(45, 46);    // Insert, Delete
    range(48, 57);    // digits
    range(65, 90);    // letters
    range(96, 107);   // keypad digits, multiply, add
    range(109, 111);  // keypad subtract, point, divide
    range(112, 123);  // F1 to F12
    range(186, 192);
    range(219, 222);
    for (int code : read) EXPECT_TRUE(reachable.count(code)) << "no key gives code " << code;
}

}  // namespace
}  // namespace rondu::platform::linux_
