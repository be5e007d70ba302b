// Which raw keyboard and mouse inputs are new presses and releases, and the registration on a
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

TEST(RawKeyPresses, MouseButtonsArePressesAndReleasesAndTheWheelAndMotionNothing) {
    using Change = RawKeyPresses::Change;
    constexpr struct {
        USHORT buttons;
        Change change;
        const char* what;
    } cases[] = {
        {RI_MOUSE_LEFT_BUTTON_DOWN, Change::Press, "left down"},
        {RI_MOUSE_RIGHT_BUTTON_DOWN, Change::Press, "right down"},
        {RI_MOUSE_MIDDLE_BUTTON_DOWN, Change::Press, "middle down"},
        {RI_MOUSE_LEFT_BUTTON_UP, Change::Release, "left up"},
        {RI_MOUSE_RIGHT_BUTTON_UP, Change::Release, "right up"},
        {RI_MOUSE_MIDDLE_BUTTON_UP, Change::Release, "middle up"},
        {0, Change::None, "motion alone"},
        {RI_MOUSE_WHEEL, Change::None, "the wheel"},
        {RI_MOUSE_HWHEEL, Change::None, "the horizontal wheel"},
        {RI_MOUSE_BUTTON_4_DOWN, Change::None, "a side button, not read by the poll"},
        {RI_MOUSE_BUTTON_5_UP, Change::None, "a side button's release"},
        {RI_MOUSE_WHEEL | RI_MOUSE_LEFT_BUTTON_DOWN, Change::Press, "a press in the wheel's report"},
        {RI_MOUSE_LEFT_BUTTON_UP | RI_MOUSE_RIGHT_BUTTON_DOWN, Change::Press, "one up, another down"},
    };
    for (const auto& c : cases) {
        RAWMOUSE mouse{};
        mouse.usButtonFlags = c.buttons;
        mouse.usButtonData = c.buttons & (RI_MOUSE_WHEEL | RI_MOUSE_HWHEEL) ? WHEEL_DELTA : 0;
        mouse.lLastX = 5;
        EXPECT_EQ(RawKeyPresses::change(mouse), c.change) << c.what;
    }
}

// A hidden window of this process, as the program's host window is made.
class HostWindow {
public:
    HostWindow() {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW cls{};
        cls.lpfnWndProc = DefWindowProcW;
        cls.hInstance = instance;
        cls.lpszClassName = L"RawKeyPressesTestHost";
        RegisterClassW(&cls);
        hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, cls.lpszClassName, L"", WS_POPUP | WS_DISABLED, 0, 0, 0, 0,
                               nullptr, nullptr, instance, nullptr);
    }
    ~HostWindow() { DestroyWindow(hwnd); }
    HWND hwnd = nullptr;
};

// This process's registration for a usage of the generic desktop page; usage 0 when none.
RAWINPUTDEVICE registered(USHORT usage) {
    UINT count = 0;
    GetRegisteredRawInputDevices(nullptr, &count, sizeof(RAWINPUTDEVICE));
    RAWINPUTDEVICE devices[4]{};
    if (count > 4 || GetRegisteredRawInputDevices(devices, &count, sizeof(RAWINPUTDEVICE)) == UINT(-1))
        return RAWINPUTDEVICE{};
    for (UINT i = 0; i < count; ++i)
        if (devices[i].usUsagePage == 1 && devices[i].usUsage == usage) return devices[i];
    return RAWINPUTDEVICE{};
}
constexpr USHORT kKeyboard = 6, kMouse = 2;

TEST(RawKeyPresses, RegistersOnAHiddenWindowAndForgetsHeldKeysWhenStopped) {
    HostWindow host;
    ASSERT_NE(host.hwnd, nullptr);
    {
        RawKeyPresses presses;
        ASSERT_TRUE(presses.start(host.hwnd));
        EXPECT_TRUE(presses.started());
        const RAWINPUTDEVICE keyboard = registered(kKeyboard);
        EXPECT_EQ(keyboard.hwndTarget, host.hwnd);
        EXPECT_TRUE(keyboard.dwFlags & RIDEV_INPUTSINK) << "presses are wanted while others have the focus";
        EXPECT_EQ(registered(kMouse).usUsage, 0) << "the mouse only while its buttons are followed";

        EXPECT_TRUE(presses.newPress(down('A', kScanA)));
        presses.stop();
        EXPECT_FALSE(presses.started());
        EXPECT_EQ(registered(kKeyboard).usUsage, 0) << "stopped, the keyboard is no longer registered";
        ASSERT_TRUE(presses.start(host.hwnd));
        EXPECT_TRUE(presses.newPress(down('A', kScanA))) << "a key held before the stop is not taken as held";
    }
    EXPECT_EQ(registered(kKeyboard).usUsage, 0) << "the destructor removes the registration";
}

TEST(RawKeyPresses, RegistersTheMouseWhileItsButtonsAreFollowedAndThePressesAsked) {
    HostWindow host;
    ASSERT_NE(host.hwnd, nullptr);
    {
        RawKeyPresses presses;
        presses.followMouseButtons(true);
        EXPECT_EQ(registered(kMouse).usUsage, 0) << "followed, but no presses asked for yet";
        ASSERT_TRUE(presses.start(host.hwnd));
        const RAWINPUTDEVICE mouse = registered(kMouse);
        EXPECT_EQ(mouse.usUsage, kMouse) << "started while followed";
        EXPECT_EQ(mouse.hwndTarget, host.hwnd);
        EXPECT_TRUE(mouse.dwFlags & RIDEV_INPUTSINK) << "clicks are wanted in other programs' windows";

        presses.followMouseButtons(false);
        EXPECT_EQ(registered(kMouse).usUsage, 0) << "no longer followed";
        EXPECT_EQ(registered(kKeyboard).hwndTarget, host.hwnd) << "the keyboard stays";
        presses.followMouseButtons(true);
        EXPECT_EQ(registered(kMouse).hwndTarget, host.hwnd) << "followed again while started";

        presses.stop();
        EXPECT_EQ(registered(kMouse).usUsage, 0) << "stopped";
        ASSERT_TRUE(presses.start(host.hwnd));
        EXPECT_EQ(registered(kMouse).usUsage, kMouse) << "restarted, still followed";
    }
    EXPECT_EQ(registered(kMouse).usUsage, 0) << "the destructor removes the mouse too";
    EXPECT_EQ(registered(kKeyboard).usUsage, 0);
}

}  // namespace
}  // namespace rondu::ui::win32
