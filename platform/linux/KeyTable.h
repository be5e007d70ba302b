#pragma once
// Physical keys to Windows virtual-key codes, for every Linux key source.
//
// The program's sounds go by what a key is on a US keyboard, not by the
// character the user's layout puts on it, so an AZERTY or Cyrillic keyboard
// sounds the same as a US one. Keys are named by their evdev code; an X
// keycode is the evdev code plus kXKeycodeOffset, and the mouse buttons too
// go by their evdev codes.
namespace rondu::platform::linux_ {

constexpr int kXKeycodeOffset = 8;

// The virtual-key code of a physical key, or 0 when the program has none for
// it. The keypad digits and point are VK_NUMPAD0-9 and VK_DECIMAL only while
// Num Lock is on; otherwise they are the navigation keys printed beside them
// (keypad 5 is VK_CLEAR), as on Windows.
int virtualKeyOf(int evdevCode, bool numLock);

// The mouse buttons that sound, kept apart from the keys because they are
// heard only while followed: BTN_LEFT, BTN_RIGHT and BTN_MIDDLE give
// VK_LBUTTON, VK_RBUTTON and VK_MBUTTON; any other code (side buttons, a
// touchpad's touches) gives 0.
int virtualKeyOfButton(int evdevCode);
// An X pointer button (1 left, 2 middle, 3 right; 4-7 the wheel) as the evdev
// code of the same button, so both sources name a button alike; 0 for the
// wheel and every other button.
int evdevCodeOfXButton(int xButton);

}  // namespace rondu::platform::linux_
