#include "ui/win32/RawKeyPresses.h"

namespace rondu::ui::win32 {
namespace {

constexpr USHORT kGenericDesktopPage = 1;
constexpr USHORT kKeyboardUsage = 6;
constexpr USHORT kMouseUsage = 2;
constexpr USHORT kButtonsDown = RI_MOUSE_LEFT_BUTTON_DOWN | RI_MOUSE_RIGHT_BUTTON_DOWN | RI_MOUSE_MIDDLE_BUTTON_DOWN;
constexpr USHORT kButtonsUp = RI_MOUSE_LEFT_BUTTON_UP | RI_MOUSE_RIGHT_BUTTON_UP | RI_MOUSE_MIDDLE_BUTTON_UP;

// Reports of the device to host, whichever window has the focus; a null
// host removes the registration.
bool registerDevice(USHORT usage, HWND host) {
    const DWORD flags = host ? RIDEV_INPUTSINK : RIDEV_REMOVE;
    const RAWINPUTDEVICE device{kGenericDesktopPage, usage, flags, host};
    return RegisterRawInputDevices(&device, 1, sizeof device);
}

// A held key's identity: its scan code with 0x100 for the E0 prefix (the
// two Enter keys, the two Ctrl keys), or 0x200 and the virtual-key code
// when the input names no scan code.
unsigned keyOf(const RAWKEYBOARD& key) {
    if (key.MakeCode == 0) return 0x200u | key.VKey;
    return key.MakeCode | ((key.Flags & RI_KEY_E0) ? 0x100u : 0u);
}

}  // namespace

bool RawKeyPresses::start(HWND host) {
    if (started()) return true;
    if (!registerDevice(kKeyboardUsage, host)) return false;
    host_ = host;
    down_.clear();
    // Refused, the buttons are still heard at the poll's next tick.
    if (mouse_) registerDevice(kMouseUsage, host);
    return true;
}

void RawKeyPresses::stop() {
    if (!started()) return;
    registerDevice(kKeyboardUsage, nullptr);
    if (mouse_) registerDevice(kMouseUsage, nullptr);
    host_ = nullptr;
    down_.clear();
}

void RawKeyPresses::followMouseButtons(bool on) {
    if (on == mouse_) return;
    mouse_ = on;
    if (started()) registerDevice(kMouseUsage, on ? host_ : nullptr);
}

RawKeyPresses::Change RawKeyPresses::change(LPARAM input) {
    RAWINPUT raw{};
    UINT size = sizeof raw;
    const UINT got = GetRawInputData(reinterpret_cast<HRAWINPUT>(input), RID_INPUT, &raw, &size,
                                     sizeof(RAWINPUTHEADER));
    if (got == static_cast<UINT>(-1)) return Change::None;
    if (raw.header.dwType == RIM_TYPEKEYBOARD) return change(raw.data.keyboard);
    if (raw.header.dwType == RIM_TYPEMOUSE) return change(raw.data.mouse);
    return Change::None;
}

RawKeyPresses::Change RawKeyPresses::change(const RAWKEYBOARD& key) {
    // 255: the extra events some keys send around their own.
    if (key.VKey == 0 || key.VKey == 0xFF) return Change::None;
    if (key.Flags & RI_KEY_BREAK) return down_.erase(keyOf(key)) ? Change::Release : Change::None;
    return down_.insert(keyOf(key)).second ? Change::Press : Change::None;
}

// A mouse never repeats a button, so no button is tracked: a release of a
// button pressed before the registration runs a tick that finds nothing.
RawKeyPresses::Change RawKeyPresses::change(const RAWMOUSE& mouse) {
    if (mouse.usButtonFlags & kButtonsDown) return Change::Press;
    if (mouse.usButtonFlags & kButtonsUp) return Change::Release;
    return Change::None;
}

}  // namespace rondu::ui::win32
