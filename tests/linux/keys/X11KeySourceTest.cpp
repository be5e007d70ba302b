// Runs against a real X server: scripts/desktop-session provides one. Keys
// are injected with XTest from a connection of the test's own, as a second
// program on the desktop would see them.
#include "platform/linux/X11KeySource.h"

// GoogleTest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <linux/input-event-codes.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/VirtualKeys.h"
#include "platform/linux/KeyTable.h"

namespace rondu::platform::linux_ {
namespace {

constexpr std::int16_t kTapped = 1;
constexpr std::int16_t kDown = static_cast<std::int16_t>(0x8000);
constexpr std::int16_t kPressedAndDown = static_cast<std::int16_t>(0x8001);
constexpr auto kDeadline = std::chrono::seconds(10);

// Polls the source until the condition holds, waking when X sends something.
bool waitFor(X11KeySource& source, const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        pollfd p{source.pollFd(), POLLIN, 0};
        ::poll(&p, 1, 20);
    }
    return true;
}

class X11KeySourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display: run under scripts/desktop-session";
        injector_ = XOpenDisplay(nullptr);
        ASSERT_NE(injector_, nullptr);
        std::string error;
        source_ = X11KeySource::open(error);
        ASSERT_NE(source_, nullptr) << error;
    }
    void TearDown() override {
        if (injector_ != nullptr) XCloseDisplay(injector_);
    }

    void key(int evdevCode, bool down) {
        XTestFakeKeyEvent(injector_, evdevCode + kXKeycodeOffset, down ? True : False, CurrentTime);
        XSync(injector_, False);
    }
    void tap(int evdevCode) {
        key(evdevCode, true);
        key(evdevCode, false);
    }
    // Events arrive in order: once a marker tap has come through, everything
    // injected before it has too. The marker is left fully up.
    void settle(X11KeySource& source) {
        tap(KEY_F9);
        ASSERT_TRUE(waitFor(source, [&] { return (source.asyncKeyState(functionKey(9)) & 1) != 0; }));
        ASSERT_TRUE(waitFor(source, [&] { return source.asyncKeyState(functionKey(9)) == 0; }));
    }
    void settle() { settle(*source_); }
    bool toggle(int virtualKey) { return (source_->keyState(virtualKey) & 1) != 0; }

    Display* injector_ = nullptr;
    std::unique_ptr<X11KeySource> source_;
};

TEST_F(X11KeySourceTest, TapsBetweenReadsShowBit0Once) {
    struct Tap {
        int code;
        int virtualKey;
    };
    // Letters and OEM keys by their US place; right-hand modifiers folded.
    const Tap taps[] = {{KEY_Q, 'Q'}, {KEY_SEMICOLON, 186}, {KEY_KPENTER, 13}, {KEY_RIGHTCTRL, 17},
                        {KEY_SYSRQ, 44}, {KEY_7, '7'}};
    for (const Tap& t : taps) tap(t.code);
    tap(KEY_Q);
    settle();
    for (const Tap& t : taps) {
        EXPECT_EQ(source_->asyncKeyState(t.virtualKey), kTapped) << "evdev code " << t.code;
        EXPECT_EQ(source_->asyncKeyState(t.virtualKey), 0) << "evdev code " << t.code;
    }
}

TEST_F(X11KeySourceTest, HeldKeyShowsBit15) {
    key(KEY_A, true);
    settle();
    EXPECT_EQ(source_->asyncKeyState('A'), kPressedAndDown);
    EXPECT_EQ(source_->asyncKeyState('A'), kDown);
    key(KEY_A, false);
    settle();
    EXPECT_EQ(source_->asyncKeyState('A'), 0);
}

TEST_F(X11KeySourceTest, KeyDownBeforeOpenIsDownButNotPressed) {
    key(KEY_B, true);
    std::string error;
    auto late = X11KeySource::open(error);
    ASSERT_NE(late, nullptr) << error;
    EXPECT_EQ(late->asyncKeyState('B'), kDown);
    key(KEY_B, false);
    settle(*late);
    EXPECT_EQ(late->asyncKeyState('B'), 0);
}

TEST_F(X11KeySourceTest, LockTogglesFollowXdotool) {
    struct Lock {
        const char* keysym;
        int virtualKey;
    };
    for (const Lock& lock : {Lock{"Caps_Lock", VK_CAPITAL}, Lock{"Num_Lock", VK_NUMLOCK}, Lock{"Scroll_Lock", VK_SCROLL}}) {
        const std::string command = std::string("xdotool key ") + lock.keysym;
        const bool before = toggle(lock.virtualKey);
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_TRUE(waitFor(*source_, [&] { return toggle(lock.virtualKey) != before; })) << lock.keysym;
        settle();
        EXPECT_EQ(source_->asyncKeyState(lock.virtualKey), kTapped) << lock.keysym;
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_TRUE(waitFor(*source_, [&] { return toggle(lock.virtualKey) == before; })) << lock.keysym;
    }
}

TEST_F(X11KeySourceTest, KeypadDigitsOnlyWhileNumLockIsOn) {
    const bool before = toggle(VK_NUMLOCK);
    for (bool numLock : {before, !before}) {
        if (toggle(VK_NUMLOCK) != numLock) {
            tap(KEY_NUMLOCK);
            ASSERT_TRUE(waitFor(*source_, [&] { return toggle(VK_NUMLOCK) == numLock; }));
        }
        tap(KEY_KP1);
        settle();
        EXPECT_EQ(source_->asyncKeyState(VK_NUMPAD1), numLock ? kTapped : 0) << "Num Lock " << numLock;
        EXPECT_EQ(source_->asyncKeyState(VK_END), numLock ? 0 : kTapped) << "Num Lock " << numLock;
    }
    tap(KEY_NUMLOCK);
    EXPECT_TRUE(waitFor(*source_, [&] { return toggle(VK_NUMLOCK) == before; }));
}

// Clicks from another program (xdotool), as a user's reach the server. X
// numbers the middle button 2, and 4 and 5 are the wheel.
TEST_F(X11KeySourceTest, ClicksAreKeysOnlyWhileFollowed) {
    struct Click {
        int xButton;
        int virtualKey;
    };
    const Click clicks[] = {{1, VK_LBUTTON}, {2, VK_MBUTTON}, {3, VK_RBUTTON}, {4, 0}, {5, 0}};
    for (bool followed : {false, true, false}) {
        source_->followButtons(followed);
        for (const Click& c : clicks) {
            SCOPED_TRACE(testing::Message() << "button " << c.xButton << (followed ? ", followed" : ", not followed"));
            const std::uint64_t presses = source_->presses();
            ASSERT_EQ(std::system(("xdotool click " + std::to_string(c.xButton)).c_str()), 0);
            settle();
            const bool heard = followed && c.virtualKey != 0;
            // One press more for the marker key; a click is a press like a key's.
            EXPECT_EQ(source_->presses(), presses + 1 + (heard ? 1 : 0));
            for (int button : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON})
                EXPECT_EQ(source_->asyncKeyState(button), heard && button == c.virtualKey ? kTapped : 0) << button;
        }
    }
}

// Its release will not be heard once following stops, and a key left down
// would keep the program's poll running.
TEST_F(X11KeySourceTest, AButtonHeldWhenFollowingStopsGoesUp) {
    source_->followButtons(true);
    XTestFakeButtonEvent(injector_, 1, True, CurrentTime);
    XSync(injector_, False);
    settle();
    EXPECT_EQ(source_->asyncKeyState(VK_LBUTTON), kPressedAndDown);
    source_->followButtons(false);
    EXPECT_EQ(source_->asyncKeyState(VK_LBUTTON), 0);
    EXPECT_FALSE(source_->anyKeyDown());
    XTestFakeButtonEvent(injector_, 1, False, CurrentTime);
    XSync(injector_, False);
    settle();
    EXPECT_EQ(source_->asyncKeyState(VK_LBUTTON), 0);
}

// A popup menu or a locker's prompt grabs the keyboard; keys must still count.
TEST_F(X11KeySourceTest, HeardWhileAnotherProgramGrabsTheKeyboard) {
    Display* grabber = XOpenDisplay(nullptr);
    ASSERT_NE(grabber, nullptr);
    const Window window = XCreateSimpleWindow(grabber, DefaultRootWindow(grabber), 0, 0, 50, 50, 0, 0, 0);
    XSelectInput(grabber, window, StructureNotifyMask);
    XMapWindow(grabber, window);
    XEvent event;
    do XNextEvent(grabber, &event);
    while (event.type != MapNotify);
    ASSERT_EQ(XGrabKeyboard(grabber, window, False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
    XSync(grabber, False);

    tap(KEY_G);
    settle();
    EXPECT_EQ(source_->asyncKeyState('G'), kTapped);
    XCloseDisplay(grabber);
}

// A keyboard unplugged while a key is down must not leave the key down: a
// Caps Lock left down would hold the program in its wait loop. The server
// sends the releases; they must reach the key the press went down as. A
// master device of the test's own brings its own XTest keyboard, which goes
// away with the master.
TEST_F(X11KeySourceTest, KeyboardThatGoesAwayReleasesItsKeys) {
    XIAddMasterInfo add{XIAddMaster, const_cast<char*>("rondu keys test"), True, True};
    ASSERT_EQ(XIChangeHierarchy(injector_, reinterpret_cast<XIAnyHierarchyChangeInfo*>(&add), 1), Success);
    XSync(injector_, False);
    int master = 0;
    int keyboard = 0;
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(injector_, XIAllDevices, &count);
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(devices[i].name, "rondu keys test keyboard") == 0) master = devices[i].deviceid;
        if (std::strcmp(devices[i].name, "rondu keys test XTEST keyboard") == 0) keyboard = devices[i].deviceid;
    }
    XIFreeDeviceInfo(devices);
    ASSERT_NE(master, 0);
    ASSERT_NE(keyboard, 0);
    XDevice* device = XOpenDevice(injector_, keyboard);
    ASSERT_NE(device, nullptr);
    XTestFakeDeviceKeyEvent(injector_, device, KEY_CAPSLOCK + kXKeycodeOffset, True, nullptr, 0, CurrentTime);
    XCloseDevice(injector_, device);
    XSync(injector_, False);
    settle();
    ASSERT_EQ(source_->asyncKeyState(VK_CAPITAL), kPressedAndDown);

    XIRemoveMasterInfo remove{XIRemoveMaster, master, XIFloating, 0, 0};
    ASSERT_EQ(XIChangeHierarchy(injector_, reinterpret_cast<XIAnyHierarchyChangeInfo*>(&remove), 1), Success);
    XSync(injector_, False);
    EXPECT_TRUE(waitFor(*source_, [&] { return source_->asyncKeyState(VK_CAPITAL) == 0; }));
}

TEST(X11KeySourceOpen, NoDisplayGivesAReason) {
    const char* saved = std::getenv("DISPLAY");
    const std::string display = saved != nullptr ? saved : "";
    std::string error;

    unsetenv("DISPLAY");
    EXPECT_EQ(X11KeySource::open(error), nullptr);
    EXPECT_NE(error.find("DISPLAY"), std::string::npos) << error;

    error.clear();
    setenv("DISPLAY", ":4999", 1);
    EXPECT_EQ(X11KeySource::open(error), nullptr);
    EXPECT_NE(error.find(":4999"), std::string::npos) << error;

    if (saved != nullptr) setenv("DISPLAY", display.c_str(), 1);
    else unsetenv("DISPLAY");
}

}  // namespace
}  // namespace rondu::platform::linux_
