// Which raw keyboard inputs are new key presses and releases, and the registration on a
// hidden window of this process, as the program's host window makes it.
#include "ui/win32/RawKeyPresses.h"

#include <gtest/gtest.h>

namespace rondu::ui::win32 {
namespace {

RAWKEYBOARD input(USHORT virtualKey, USHORT scanCode, USHORT flags) {
    RAWKEYBOARD key{};
    key.VKey = virtualKey;
    key.MakeCode = scanCode;
    key.Flags = flags;
    key.Message = (flags & RI_KEY_BREAK) ? WM_KEYUP : WM_KEYDOWN;
    return key;
}
RAWKEYBOARD down(USHORT virtualKey, USHORT scanCode, USHORT flags = 0) {
    return input(virtualKey, scanCode, flags | RI_KEY_MAKE);
}
RAWKEYBOARD up(USHORT virtualKey, USHORT scanCode, USHORT flags = 0) {
    return input(virtualKey, scanCode, flags | RI_KEY_BREAK);
}

constexpr USHORT kScanA = 0x1E, kScanB = 0x30, kScanEnter = 0x1C;

TEST(RawKeyPresses, AutoRepeatIsNoPressUntilTheKeyIsReleased) {
    RawKeyPresses presses;
    EXPECT_TRUE(presses.newPress(down('A', kScanA)));
    EXPECT_FALSE(presses.newPress(down('A', kScanA)));
    EXPECT_FALSE(presses.newPress(down('A', kScanA)));
    EXPECT_TRUE(presses.newPress(down('B', kScanB))) << "another key while A repeats";
    EXPECT_FALSE(presses.newPress(up('A', kScanA)));
    EXPECT_TRUE(presses.newPress(down('A', kScanA))) << "pressed again after its release";
    EXPECT_FALSE(presses.newPress(up('C', 0x2E))) << "a release never seen pressed";
}

TEST(RawKeyPresses, AReleaseIsTheKeyUpOfAKeyHeldOnce) {
    using Change = RawKeyPresses::Change;
    RawKeyPresses presses;
    EXPECT_EQ(presses.change(up('A', kScanA)), Change::None) << "never seen going down";
    EXPECT_EQ(presses.change(down('A', kScanA)), Change::Press);
    EXPECT_EQ(presses.change(down('A', kScanA)), Change::None);
    EXPECT_EQ(presses.change(down(VK_RETURN, kScanEnter, RI_KEY_E0)), Change::Press);
    EXPECT_EQ(presses.change(up(VK_RETURN, kScanEnter)), Change::None) << "the other Enter key";
    EXPECT_EQ(presses.change(up('A', kScanA)), Change::Release);
    EXPECT_EQ(presses.change(up('A', kScanA)), Change::None) << "released once";
    EXPECT_EQ(presses.change(up(0xFF, kScanA)), Change::None);
    EXPECT_EQ(presses.change(up(VK_RETURN, kScanEnter, RI_KEY_E0)), Change::Release);
}

TEST(RawKeyPresses, KeysAreToldApartByScanCodeWithItsPrefixOrElseByVirtualKey) {
    RawKeyPresses presses;
    EXPECT_TRUE(presses.newPress(down(VK_RETURN, kScanEnter)));
    EXPECT_TRUE(presses.newPress(down(VK_RETURN, kScanEnter, RI_KEY_E0))) << "the keypad's Enter";
    // SendInput with only wVk set: no scan code in the input.
    EXPECT_TRUE(presses.newPress(down('A', 0)));
    EXPECT_TRUE(presses.newPress(down('B', 0)));
    EXPECT_FALSE(presses.newPress(down('B', 0)));
    EXPECT_FALSE(presses.newPress(up('A', 0)));
    EXPECT_FALSE(presses.newPress(down('B', 0))) << "A's release leaves B held";
    EXPECT_TRUE(presses.newPress(down('A', 0)));
}

TEST(RawKeyPresses, FillerEventsAreNoPresses) {
    RawKeyPresses presses;
    EXPECT_FALSE(presses.newPress(down(0xFF, 0x2A)));
    EXPECT_FALSE(presses.newPress(down(0, 0x2A)));
    EXPECT_TRUE(presses.newPress(down(VK_SHIFT, 0x2A))) << "the filler left no key held";
}

TEST(RawKeyPresses, RegistersOnAHiddenWindowAndForgetsHeldKeysWhenStopped) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW cls{};
    cls.lpfnWndProc = DefWindowProcW;
    cls.hInstance = instance;
    cls.lpszClassName = L"RawKeyPressesTestHost";
    RegisterClassW(&cls);
    HWND host = CreateWindowExW(WS_EX_TOOLWINDOW, cls.lpszClassName, L"", WS_POPUP | WS_DISABLED, 0, 0, 0, 0,
                                nullptr, nullptr, instance, nullptr);
    ASSERT_NE(host, nullptr);
    auto registered = [] {
        UINT count = 0;
        GetRegisteredRawInputDevices(nullptr, &count, sizeof(RAWINPUTDEVICE));
        RAWINPUTDEVICE devices[4]{};
        if (count > 4 || GetRegisteredRawInputDevices(devices, &count, sizeof(RAWINPUTDEVICE)) == UINT(-1))
            return RAWINPUTDEVICE{};
        for (UINT i = 0; i < count; ++i)
            if (devices[i].usUsagePage == 1 && devices[i].usUsage == 6) return devices[i];
        return RAWINPUTDEVICE{};
    };
    {
        RawKeyPresses presses;
        ASSERT_TRUE(presses.start(host));
        EXPECT_TRUE(presses.started());
        const RAWINPUTDEVICE keyboard = registered();
        EXPECT_EQ(keyboard.hwndTarget, host);
        EXPECT_TRUE(keyboard.dwFlags & RIDEV_INPUTSINK) << "presses are wanted while others have the focus";

        EXPECT_TRUE(presses.newPress(down('A', kScanA)));
        presses.stop();
        EXPECT_FALSE(presses.started());
        EXPECT_EQ(registered().usUsage, 0) << "stopped, the keyboard is no longer registered";
        ASSERT_TRUE(presses.start(host));
        EXPECT_TRUE(presses.newPress(down('A', kScanA))) << "a key held before the stop is not taken as held";
    }
    EXPECT_EQ(registered().usUsage, 0) << "the destructor removes the registration";
    DestroyWindow(host);
}

}  // namespace
}  // namespace rondu::ui::win32
