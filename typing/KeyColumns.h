#pragma once
// Where a key's sound is placed with stereo on: the key's column on a
// standard 104-key (US) keyboard, and the pan that follows from it. A column
// is the place of the key's middle, in key widths from the left edge of the
// main block; the main block is 15 wide, the navigation keys start at 15.25
// and the keypad at 18.5.
#include <algorithm>
#include <cmath>

#include "platform/VirtualKeys.h"

namespace rondu::typing {

struct KeyColumn {
    int code;
    double column;
};

// Shift, Ctrl and Alt are one code for the left and the right key, so they
// sit in the middle; Enter is one code for the main block's and the
// keypad's, and sits where the main block's is.
inline constexpr KeyColumn kKeyColumns[] = {
    // Function row.
    {platform::VK_ESCAPE, 0.5}, {platform::functionKey(1), 2.5}, {platform::functionKey(2), 3.5},
    {platform::functionKey(3), 4.5}, {platform::functionKey(4), 5.5}, {platform::functionKey(5), 7},
    {platform::functionKey(6), 8}, {platform::functionKey(7), 9}, {platform::functionKey(8), 10},
    {platform::functionKey(9), 11.5}, {platform::functionKey(10), 12.5}, {platform::functionKey(11), 13.5},
    {platform::functionKey(12), 14.5},
    // Digit row.
    {platform::VK_OEM_3, 0.5}, {'1', 1.5}, {'2', 2.5}, {'3', 3.5}, {'4', 4.5}, {'5', 5.5}, {'6', 6.5},
    {'7', 7.5}, {'8', 8.5}, {'9', 9.5}, {'0', 10.5}, {platform::VK_OEM_MINUS, 11.5},
    {platform::VK_OEM_PLUS, 12.5}, {platform::VK_BACK, 14},
    // Top letter row.
    {platform::VK_TAB, 0.75}, {'Q', 2}, {'W', 3}, {'E', 4}, {'R', 5}, {'T', 6}, {'Y', 7}, {'U', 8}, {'I', 9},
    {'O', 10}, {'P', 11}, {platform::VK_OEM_4, 12}, {platform::VK_OEM_6, 13}, {platform::VK_OEM_5, 14.25},
    // Home row.
    {platform::VK_CAPITAL, 0.875}, {'A', 2.25}, {'S', 3.25}, {'D', 4.25}, {'F', 5.25}, {'G', 6.25},
    {'H', 7.25}, {'J', 8.25}, {'K', 9.25}, {'L', 10.25}, {platform::VK_OEM_1, 11.25},
    {platform::VK_OEM_7, 12.25}, {platform::VK_RETURN, 13.875},
    // Bottom letter row; OEM_102 is the ISO keyboard's key beside a short left Shift.
    {platform::VK_OEM_102, 1.75}, {'Z', 2.75}, {'X', 3.75}, {'C', 4.75}, {'V', 5.75}, {'B', 6.75},
    {'N', 7.75}, {'M', 8.75}, {platform::VK_OEM_COMMA, 9.75}, {platform::VK_OEM_PERIOD, 10.75},
    {platform::VK_OEM_2, 11.75},
    // Space row, and the keys of both sides.
    {platform::VK_LWIN, 1.875}, {platform::VK_SPACE, 6.375}, {platform::VK_RWIN, 11.875},
    {platform::VK_APPS, 13.125}, {platform::VK_SHIFT, 7.5}, {platform::VK_CONTROL, 7.5},
    {platform::VK_MENU, 7.5},
    // Navigation block, with the three keys above it.
    {platform::VK_SNAPSHOT, 15.75}, {platform::VK_PRINT, 15.75}, {platform::VK_SCROLL, 16.75},
    {platform::VK_PAUSE, 17.75}, {platform::VK_INSERT, 15.75}, {platform::VK_HOME, 16.75},
    {platform::VK_PRIOR, 17.75}, {platform::VK_DELETE, 15.75}, {platform::VK_END, 16.75},
    {platform::VK_NEXT, 17.75}, {platform::VK_UP, 16.75}, {platform::VK_LEFT, 15.75},
    {platform::VK_DOWN, 16.75}, {platform::VK_RIGHT, 17.75},
    // Keypad; CLEAR is its 5 with Num Lock off.
    {platform::VK_NUMLOCK, 19}, {platform::VK_DIVIDE, 20}, {platform::VK_MULTIPLY, 21},
    {platform::VK_SUBTRACT, 22}, {platform::VK_NUMPAD7, 19}, {platform::VK_NUMPAD8, 20},
    {platform::VK_NUMPAD9, 21}, {platform::VK_ADD, 22}, {platform::VK_NUMPAD4, 19},
    {platform::VK_NUMPAD5, 20}, {platform::VK_CLEAR, 20}, {platform::VK_NUMPAD6, 21},
    {platform::VK_NUMPAD1, 19}, {platform::VK_NUMPAD2, 20}, {platform::VK_NUMPAD3, 21},
    {platform::VK_NUMPAD0, 19.5}, {platform::VK_DECIMAL, 21},
};

// The main block's outermost key columns (Esc and ` at the left, F12 at the
// right) are placed at -kEdgePan and kEdgePan percent, the columns between
// them in proportion. The navigation keys and the keypad lie beyond and sit
// at the right, at kBeyondEdgePan: past the edge, but the far ear still hears
// them, as it does every key of a real keyboard.
inline constexpr double kLeftmostColumn = 0.5;
inline constexpr double kRightmostColumn = 14.5;
inline constexpr int kEdgePan = 80;
inline constexpr int kBeyondEdgePan = 90;

// The pan of a key's sound in whole percent, left negative; 0 for a code
// not on the layout (and for 0, no key).
inline int keyPan(int virtualKey) {
    for (const KeyColumn& key : kKeyColumns)
        if (key.code == virtualKey) {
            const double across = (key.column - kLeftmostColumn) / (kRightmostColumn - kLeftmostColumn);
            const long pan = std::lround(-kEdgePan + 2 * kEdgePan * across);
            return static_cast<int>(std::clamp<long>(pan, -kBeyondEdgePan, kBeyondEdgePan));
        }
    return 0;
}

}  // namespace rondu::typing
