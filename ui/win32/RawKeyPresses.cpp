#include "ui/win32/RawKeyPresses.h"

namespace rondu::ui::win32 {
namespace {

constexpr USHORT kGenericDesktopPage = 1;
constexpr USHORT kKeyboardUsage = 6;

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

bool RawKeyPresses::newPress(LPARAM input) {
    RAWINPUT raw{};
    UINT size = sizeof raw;
    const UINT got = GetRawInputData(reinterpret_cast<HRAWINPUT>(input), RID_INPUT, &raw, &size,
                                     sizeof(RAWINPUTHEADER));
    if (got == static_cast<UINT>(-1) || raw.header.dwType != RIM_TYPEKEYBOARD) return false;
    const RAWKEYBOARD& key = raw.data.keyboard;
    // 255: the extra events some keys send around their own.
    if (key.VKey == 0 || key.VKey == 0xFF) return false;
    const unsigned physical = key.MakeCode | ((key.Flags & RI_KEY_E0) ? 0x100u : 0u);
    if (key.Flags & RI_KEY_BREAK) {
        down_.erase(physical);
        return false;
    }
    return down_.insert(physical).second;
}

}  // namespace rondu::ui::win32
