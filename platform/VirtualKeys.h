#pragma once
// Windows virtual-key codes, named once for the keyboard poll and every key
// source. Letters and digits are their upper-case ASCII codes.
//
// The Windows API headers define the same names as macros: include this header before them,
// so that the names here are declared first and the macros (same values)
// take over only in the code after it.

namespace rondu::platform {

constexpr int VK_LBUTTON = 1;  // the mouse buttons
constexpr int VK_RBUTTON = 2;
constexpr int VK_MBUTTON = 4;
constexpr int VK_BACK = 8;
constexpr int VK_TAB = 9;
constexpr int VK_CLEAR = 12;
constexpr int VK_RETURN = 13;
constexpr int VK_SHIFT = 16;
constexpr int VK_CONTROL = 17;
constexpr int VK_MENU = 18;  // Alt
constexpr int VK_PAUSE = 19;
constexpr int VK_CAPITAL = 20;
constexpr int VK_ESCAPE = 27;
constexpr int VK_SPACE = 32;
constexpr int VK_PRIOR = 33;  // Page Up
constexpr int VK_NEXT = 34;   // Page Down
constexpr int VK_END = 35;
constexpr int VK_HOME = 36;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_PRINT = 42;     // the Print key of some keyboards
constexpr int VK_SNAPSHOT = 44;  // Print Screen
constexpr int VK_INSERT = 45;
constexpr int VK_DELETE = 46;
constexpr int VK_0 = '0';
constexpr int VK_1 = '1';
constexpr int VK_2 = '2';
constexpr int VK_3 = '3';
constexpr int VK_4 = '4';
constexpr int VK_5 = '5';
constexpr int VK_6 = '6';
constexpr int VK_7 = '7';
constexpr int VK_8 = '8';
constexpr int VK_9 = '9';
constexpr int VK_A = 'A';
constexpr int VK_Z = 'Z';
constexpr int VK_LWIN = 91;
constexpr int VK_RWIN = 92;
constexpr int VK_APPS = 93;  // the menu key
constexpr int VK_NUMPAD0 = 96;
constexpr int VK_NUMPAD1 = 97;
constexpr int VK_NUMPAD2 = 98;
constexpr int VK_NUMPAD3 = 99;
constexpr int VK_NUMPAD4 = 100;
constexpr int VK_NUMPAD5 = 101;
constexpr int VK_NUMPAD6 = 102;
constexpr int VK_NUMPAD7 = 103;
constexpr int VK_NUMPAD8 = 104;
constexpr int VK_NUMPAD9 = 105;
constexpr int VK_MULTIPLY = 106;
constexpr int VK_ADD = 107;
constexpr int VK_SUBTRACT = 109;
constexpr int VK_DECIMAL = 110;
constexpr int VK_DIVIDE = 111;
constexpr int VK_F1 = 112;
constexpr int VK_F11 = 122;
constexpr int VK_F12 = 123;
constexpr int VK_NUMLOCK = 144;
constexpr int VK_SCROLL = 145;
// The left and right keys of Shift, Ctrl and Alt.
constexpr int VK_LSHIFT = 160;
constexpr int VK_RSHIFT = 161;
constexpr int VK_LCONTROL = 162;
constexpr int VK_RCONTROL = 163;
constexpr int VK_LMENU = 164;
constexpr int VK_RMENU = 165;
constexpr int VK_OEM_1 = 186;       // ;: right of L
constexpr int VK_OEM_PLUS = 187;    // =+
constexpr int VK_OEM_COMMA = 188;   // ,<
constexpr int VK_OEM_MINUS = 189;   // -_
constexpr int VK_OEM_PERIOD = 190;  // .>
constexpr int VK_OEM_2 = 191;       // /?
constexpr int VK_OEM_3 = 192;       // `~
constexpr int VK_OEM_4 = 219;       // [{
constexpr int VK_OEM_5 = 220;       // \|
constexpr int VK_OEM_6 = 221;       // ]}
constexpr int VK_OEM_7 = 222;       // '"
constexpr int VK_OEM_102 = 226;     // the extra key beside left Shift on ISO keyboards

// The function keys are consecutive codes: F1 + n - 1 is Fn.
constexpr int functionKey(int n) { return VK_F1 + n - 1; }

// The buttons heard with mouse sounds on, in the order the poll reads them.
constexpr int kMouseButtons[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
constexpr bool isMouseButton(int code) { return code == VK_LBUTTON || code == VK_RBUTTON || code == VK_MBUTTON; }

}  // namespace rondu::platform
