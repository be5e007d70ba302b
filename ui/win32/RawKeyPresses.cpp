#include "ui/win32/RawKeyPresses.h"

namespace rondu::ui::win32 {
namespace {

constexpr USHORT kGenericDesktopPage = 1;
constexpr USHORT kKeyboardUsage = 6;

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
    const RAWINPUTDEVICE keyboard{kGenericDesktopPage, kKeyboardUsage, RIDEV_INPUTSINK, host};
    if (!RegisterRawInputDevices(&keyboard, 1, sizeof keyboard)) return false;
    host_ = host;
    down_.clear();
    return true;
}

void RawKeyPresses::stop() {
    if (!started()) return;
    const RAWINPUTDEVICE keyboard{kGenericDesktopPage, kKeyboardUsage, RIDEV_REMOVE, nullptr};
    RegisterRawInputDevices(&keyboard, 1, sizeof keyboard);
    host_ = nullptr;
    down_.clear();
}

RawKeyPresses::Change RawKeyPresses::change(LPARAM input) {
    RAWINPUT raw{};
    UINT size = sizeof raw;
    const UINT got = GetRawInputData(reinterpret_cast<HRAWINPUT>(input), RID_INPUT, &raw, &size,
                                     sizeof(RAWINPUTHEADER));
    if (got == static_cast<UINT>(-1) || raw.header.dwType != RIM_TYPEKEYBOARD) return Change::None;
    return change(raw.data.keyboard);
}

RawKeyPresses::Change RawKeyPresses::change(const RAWKEYBOARD& key) {
    // 255: the extra events some keys send around their own.
    if (key.VKey == 0 || key.VKey == 0xFF) return Change::None;
    if (key.Flags & RI_KEY_BREAK) return down_.erase(keyOf(key)) ? Change::Release : Change::None;
    return down_.insert(keyOf(key)).second ? Change::Press : Change::None;
}

}  // namespace rondu::ui::win32
