#include "platform/linux/EvdevKeySource.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/VirtualKeys.h"
#include "linux/evdev/FakeDevices.h"

namespace rondu::platform::linux_ {
namespace {

using test::down;
using test::Events;
using test::FakeDevices;
using test::light;
using test::motion;
using test::record;
using test::repeat;
using test::tap;
using test::up;

constexpr std::int16_t kUp = 0;
constexpr std::int16_t kTapped = 1;
constexpr std::int16_t kDown = static_cast<std::int16_t>(0x8000);
constexpr std::int16_t kPressedAndDown = static_cast<std::int16_t>(0x8001);

bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

// One keyboard's recorded stream, written in pieces between reads.
struct Step {
    enum Kind { Write, Read, Toggle, Answer } kind;
    Events events;
    int virtualKey = 0;
    std::int16_t expected = 0;
    EvdevState state;
};
Step write(Events events) { return {Step::Write, std::move(events), 0, 0, {}}; }
Step read(int virtualKey, std::int16_t expected) { return {Step::Read, {}, virtualKey, expected, {}}; }
Step toggle(int virtualKey, std::int16_t expected) { return {Step::Toggle, {}, virtualKey, expected, {}}; }
// What the device says from now on when the source asks it.
Step answer(EvdevState state) { return {Step::Answer, {}, 0, 0, std::move(state)}; }

struct Case {
    std::string name;
    std::vector<Step> steps;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class OneKeyboard : public ::testing::TestWithParam<Case> {};

TEST_P(OneKeyboard, ReadsGiveTheWords) {
    FakeDevices devices;
    devices.addKeyboard("event0");
    EvdevKeySource source(devices.folder(), devices.opener());
    ASSERT_EQ(source.keyboardCount(), 1);
    int stepNumber = 0;
    for (const Step& step : GetParam().steps) {
        ++stepNumber;
        switch (step.kind) {
            case Step::Write:
                devices.write("event0", step.events);
                source.processPending();  // what the event loop does when the device is readable
                break;
            case Step::Answer: devices.setState("event0", step.state); break;
            case Step::Read:
                EXPECT_EQ(source.asyncKeyState(step.virtualKey), step.expected)
                    << "step " << stepNumber << ": key " << step.virtualKey;
                break;
            case Step::Toggle:
                EXPECT_EQ(source.keyState(step.virtualKey), step.expected)
                    << "step " << stepNumber << ": toggle " << step.virtualKey;
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, OneKeyboard,
    ::testing::Values(
        Case{"TapWithinOneRead", {write(tap(KEY_A)), read(VK_A, kTapped), read(VK_A, kUp)}},
        Case{"TwoTapsWithinOneReadAreOnePress", {write(tap(KEY_A) + tap(KEY_A)), read(VK_A, kTapped), read(VK_A, kUp)}},
        Case{"HeldKeyAndItsAutoRepeat",
             {write(down(KEY_A)), read(VK_A, kPressedAndDown), write(repeat(KEY_A) + repeat(KEY_A)),
              read(VK_A, kDown), write(repeat(KEY_A) + up(KEY_A)), read(VK_A, kUp)}},
        // A key already down when the device was opened, so its press was never seen.
        Case{"AutoRepeatAloneIsNoPress", {write(repeat(KEY_B)), read('B', kUp)}},
        Case{"CapsLockFromTheLight",
             {toggle(VK_CAPITAL, 0), write(down(KEY_CAPSLOCK) + light(LED_CAPSL, true) + up(KEY_CAPSLOCK)),
              read(VK_CAPITAL, kTapped), toggle(VK_CAPITAL, 1),
              write(down(KEY_CAPSLOCK) + light(LED_CAPSL, false)), read(VK_CAPITAL, kPressedAndDown),
              toggle(VK_CAPITAL, 0)}},
        Case{"NumLockLightDecidesTheKeypad",
             {write(light(LED_NUML, true) + tap(KEY_KP1)), read(VK_NUMPAD1, kTapped), read(VK_END, kUp),
              toggle(144, 1), write(light(LED_NUML, false) + tap(KEY_KP1)), read(VK_END, kTapped),
              read(VK_NUMPAD1, kUp), toggle(144, 0)}},
        Case{"ScrollLockFlipsOnEachPress",
             {toggle(VK_SCROLL, 0), write(tap(KEY_SCROLLLOCK)), toggle(VK_SCROLL, 1),
              write(down(KEY_SCROLLLOCK) + repeat(KEY_SCROLLLOCK) + up(KEY_SCROLLLOCK)), toggle(VK_SCROLL, 0)}},
        Case{"NoKeyEventsChangeNothing",
             {write({record(EV_REL, REL_X, 3), record(EV_KEY, BTN_LEFT, 1), record(EV_SYN, SYN_REPORT, 0)}),
              read(VK_A, kUp), toggle(VK_CAPITAL, 0)}},
        // After an overflow the broken frame is skipped and the device's own
        // state says what happened in the gap.
        Case{"LostEventsAreAskedOfTheDevice",
             {write(down(KEY_A) + down(KEY_B)), read(VK_A, kPressedAndDown), read('B', kPressedAndDown),
              answer({{KEY_B, KEY_C}, true, false, false}),
              write({record(EV_SYN, SYN_DROPPED, 0), record(EV_KEY, KEY_D, 1), record(EV_SYN, SYN_REPORT, 0)}),
              read(VK_A, kUp), read('B', kDown), read('C', kPressedAndDown), read('D', kUp),
              toggle(VK_CAPITAL, 1), write(down(KEY_D)), read('D', kPressedAndDown)}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(EvdevKeySource, ARecordSplitAcrossReadsCountsOnce) {
    FakeDevices devices;
    devices.addKeyboard("event0");
    EvdevKeySource source(devices.folder(), devices.opener());
    const Events press = down(KEY_A);
    const auto* bytes = reinterpret_cast<const char*>(press.data());
    const std::size_t cut = sizeof(input_event) + 5;  // inside the key record
    devices.writeBytes("event0", bytes, cut);
    source.processPending();
    EXPECT_EQ(source.asyncKeyState(VK_A), kUp);
    devices.writeBytes("event0", bytes + cut, sizeof(input_event) * press.size() - cut);
    source.processPending();
    EXPECT_EQ(source.asyncKeyState(VK_A), kPressedAndDown);
}

TEST(EvdevKeySource, KeysHeldAtOpenAreDownButNotPressed) {
    FakeDevices devices;
    devices.addKeyboard("event0", {{KEY_LEFTSHIFT, KEY_CAPSLOCK}, true, false, false});
    EvdevKeySource source(devices.folder(), devices.opener());
    EXPECT_EQ(source.asyncKeyState(VK_SHIFT), kDown);
    EXPECT_EQ(source.asyncKeyState(VK_CAPITAL), kDown);
    EXPECT_EQ(source.keyState(VK_CAPITAL), 1);
    devices.write("event0", up(KEY_LEFTSHIFT) + up(KEY_CAPSLOCK));
    source.processPending();
    EXPECT_EQ(source.asyncKeyState(VK_SHIFT), kUp);
    EXPECT_EQ(source.asyncKeyState(VK_CAPITAL), kUp);
}

TEST(EvdevKeySource, TwoKeyboardsHoldTheSameCodeTogether) {
    FakeDevices devices;
    devices.addKeyboard("event0");
    devices.addKeyboard("event1");
    EvdevKeySource source(devices.folder(), devices.opener());
    ASSERT_EQ(source.keyboardCount(), 2);
    devices.write("event0", down(KEY_LEFTSHIFT) + down(KEY_A));
    devices.write("event1", down(KEY_A) + down(KEY_B));
    source.processPending();
    EXPECT_EQ(source.asyncKeyState(VK_SHIFT), kPressedAndDown);
    EXPECT_EQ(source.asyncKeyState('B'), kPressedAndDown);
    EXPECT_EQ(source.asyncKeyState(VK_A), kPressedAndDown);
    devices.write("event0", up(KEY_A));
    source.processPending();
    EXPECT_EQ(source.asyncKeyState(VK_A), kDown) << "the other keyboard still holds A";
    devices.write("event1", up(KEY_A));
    source.processPending();
    EXPECT_EQ(source.asyncKeyState(VK_A), kUp);
}

TEST(EvdevKeySource, AKeyboardGoneMidStreamLeavesNoKeyDown) {
    FakeDevices devices;
    devices.addKeyboard("event0");
    devices.addKeyboard("event1");
    EvdevKeySource source(devices.folder(), devices.opener());
    devices.write("event1", down(KEY_B));
    source.processPending();
    EXPECT_EQ(source.asyncKeyState('B'), kPressedAndDown);

    devices.write("event0", down(KEY_LEFTSHIFT) + down(KEY_A));
    devices.unplug("event0");
    source.processPending();
    EXPECT_EQ(source.asyncKeyState(VK_A), kTapped) << "the press before the end still counts";
    EXPECT_EQ(source.asyncKeyState(VK_SHIFT), kTapped);
    EXPECT_EQ(source.asyncKeyState('B'), kDown) << "the other keyboard is untouched";
    EXPECT_EQ(source.keyboardCount(), 1);

    devices.write("event1", up(KEY_B));
    devices.remove("event1");
    source.processPending();
    EXPECT_EQ(source.asyncKeyState('B'), kUp);
    EXPECT_EQ(source.keyboardCount(), 0);
}

TEST(EvdevKeySource, KeyboardsPluggedLaterAreHeard) {
    FakeDevices devices;
    devices.addOther("event0");
    devices.addUnreadable("event1");
    EvdevKeySource source(devices.folder(), devices.opener());
    EXPECT_EQ(source.keyboardCount(), 0);

    devices.addOther("event2");
    devices.addOther("mouse0");
    devices.addKeyboard("event3", {{}, true, true, false});
    // Like a device node, the stream holds only what happens after the open.
    source.processPending();
    EXPECT_EQ(source.keyboardCount(), 1);
    devices.write("event3", tap(KEY_A));
    source.processPending();
    EXPECT_EQ(source.asyncKeyState(VK_A), kTapped);
    EXPECT_EQ(source.keyState(VK_CAPITAL), 0) << "a new keyboard's lights wait for the compositor";

    // udev gives the input group access only after the node appeared.
    devices.allow("event1");
    source.processPending();
    devices.write("event1", tap(KEY_B));
    source.processPending();
    EXPECT_EQ(source.asyncKeyState('B'), kTapped);
    EXPECT_EQ(source.keyboardCount(), 2);
}

TEST(EvdevKeySource, WakesNobodyWhileNoKeyMoves) {
    FakeDevices devices;
    devices.addKeyboard("event0");
    EvdevKeySource source(devices.folder(), devices.opener());
    EXPECT_FALSE(readable(source.pollFd()));
    devices.write("event0", tap(KEY_A));
    EXPECT_TRUE(readable(source.pollFd()));
    source.processPending();
    EXPECT_FALSE(readable(source.pollFd()));
    EXPECT_EQ(source.asyncKeyState(VK_A), kTapped);
    devices.addKeyboard("event1");
    EXPECT_TRUE(readable(source.pollFd()));
    source.processPending();
    EXPECT_FALSE(readable(source.pollFd()));
}

TEST(EvdevKeySource, NoDeviceFolderMeansNoKeyboards) {
    EvdevKeySource source("/nonexistent/rondu-input");
    EXPECT_EQ(source.keyboardCount(), 0);
    EXPECT_EQ(source.asyncKeyState(VK_A), kUp);
    EXPECT_FALSE(readable(source.pollFd()));
}

// The buttons that sound, and some that must not: a mouse's side button, a
// touchpad's touch.
struct Button {
    int code;
    int virtualKey;
};
constexpr Button kButtons[] = {{BTN_LEFT, VK_LBUTTON}, {BTN_RIGHT, VK_RBUTTON}, {BTN_MIDDLE, VK_MBUTTON},
                               {BTN_SIDE, 0}, {BTN_TOUCH, 0}};

// A keyboard can have buttons too (one with a touchpad built in): while not
// followed they are nothing there, and a mouse is not even opened.
TEST(EvdevKeySource, MouseButtonsAreKeysOnlyWhileFollowed) {
    FakeDevices devices;
    devices.addKeyboard("event0");
    devices.addMouse("event1");
    EvdevKeySource source(devices.folder(), devices.opener());
    EXPECT_EQ(source.keyboardCount(), 1);
    EXPECT_EQ(source.pointerCount(), 0);
    for (const Button& b : kButtons) devices.write("event0", tap(b.code));
    source.processPending();
    for (int virtualKey : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON})
        EXPECT_EQ(source.asyncKeyState(virtualKey), kUp) << "not followed: key " << virtualKey;
    EXPECT_EQ(source.presses(), 0u);

    source.followButtons(true);
    EXPECT_EQ(source.keyboardCount(), 1);
    EXPECT_EQ(source.pointerCount(), 1);
    for (const char* device : {"event0", "event1"}) {
        for (const Button& b : kButtons) {
            const std::uint64_t presses = source.presses();
            devices.write(device, down(b.code));
            source.processPending();
            EXPECT_EQ(source.presses(), presses + (b.virtualKey != 0 ? 1 : 0)) << device << " code " << b.code;
            if (b.virtualKey != 0) {
                EXPECT_EQ(source.asyncKeyState(b.virtualKey), kPressedAndDown) << device;
            }
            devices.write(device, up(b.code));
            source.processPending();
            EXPECT_FALSE(source.anyKeyDown()) << device << " code " << b.code;
        }
    }
    const std::uint64_t presses = source.presses();
    devices.write("event1", motion());
    source.processPending();
    EXPECT_EQ(source.presses(), presses);
    EXPECT_FALSE(source.anyKeyDown());

    source.followButtons(false);
    EXPECT_EQ(source.keyboardCount(), 1);
    EXPECT_EQ(source.pointerCount(), 0);
    devices.write("event0", tap(BTN_LEFT));
    source.processPending();
    EXPECT_EQ(source.asyncKeyState(VK_LBUTTON), kUp);
}

// A button held when following stops would otherwise stay down for good: its
// release is no longer heard, and a key down keeps the poll running.
TEST(EvdevKeySource, StoppingLetsGoOfTheButtonsHeld) {
    FakeDevices devices;
    devices.addKeyboard("event0");
    devices.addMouse("event1");
    EvdevKeySource source(devices.folder(), devices.opener());
    source.followButtons(true);
    devices.write("event0", down(BTN_RIGHT) + down(KEY_A));
    devices.write("event1", down(BTN_LEFT));
    source.processPending();
    EXPECT_EQ(source.asyncKeyState(VK_LBUTTON), kPressedAndDown);
    EXPECT_EQ(source.asyncKeyState(VK_RBUTTON), kPressedAndDown);

    source.followButtons(false);
    EXPECT_EQ(source.asyncKeyState(VK_LBUTTON), kUp);
    EXPECT_EQ(source.asyncKeyState(VK_RBUTTON), kUp);
    EXPECT_EQ(source.asyncKeyState(VK_A), kPressedAndDown) << "keys are not buttons";
    devices.write("event0", up(KEY_A) + up(BTN_RIGHT));
    source.processPending();
    EXPECT_FALSE(source.anyKeyDown());
}

TEST(EvdevKeySource, MicePluggedInAreOpenedOnlyWhileFollowed) {
    FakeDevices devices;
    EvdevKeySource source(devices.folder(), devices.opener());
    devices.addMouse("event0");
    source.processPending();
    EXPECT_EQ(source.pointerCount(), 0);

    // A button held as following starts is down, but its press came before.
    devices.setState("event0", {{BTN_MIDDLE}, false, false, false});
    source.followButtons(true);
    EXPECT_EQ(source.pointerCount(), 1);
    EXPECT_EQ(source.asyncKeyState(VK_MBUTTON), kDown);
    devices.addMouse("event1");
    source.processPending();
    EXPECT_EQ(source.pointerCount(), 2);
    devices.write("event1", tap(BTN_RIGHT));
    devices.write("event0", up(BTN_MIDDLE));
    source.processPending();
    EXPECT_EQ(source.asyncKeyState(VK_RBUTTON), kTapped);
    EXPECT_EQ(source.asyncKeyState(VK_MBUTTON), kUp);
}

int openDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

TEST(EvdevDevice, RealOpenerRefusesWhatIsNotAnInputDevice) {
    test::TempFolder folder;
    test::writeFile(folder / "event0", std::string(sizeof(input_event) * 3, '\0'));
    const int before = openDescriptors();
    EXPECT_EQ(openEvdevDevice(folder / "event0", true), nullptr);
    EXPECT_EQ(openEvdevDevice("/dev/null", true), nullptr);
    EXPECT_EQ(openEvdevDevice(folder / "missing", true), nullptr);
    EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
}  // namespace rondu::platform::linux_
