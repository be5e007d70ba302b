// The keyboard poll's timer rests while the keyboard is quiet and keeps its
// beat when a key (or a followed mouse button) wakes it.
#include <algorithm>
#include <chrono>

#include "tests/linux/desktop/DesktopHarness.h"
#include "ui/qt/RestingTimer.h"

namespace rondu::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::microseconds;

TEST(NextBeat, KeepsTheBeatTheTimerStartedOn) {
    struct Case {
        microseconds sinceLastTick;
        milliseconds expected;
    };
    const Case cases[] = {
        {microseconds(0), milliseconds(100)},        // just ticked
        {microseconds(30'000), milliseconds(70)},
        {microseconds(99'500), milliseconds(1)},     // rounded up, never early
        {microseconds(250'000), milliseconds(50)},   // two beats slept through
        {microseconds(3'600'000'000), milliseconds(100)},  // an hour at rest
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::qt::untilNextBeat(milliseconds(100), c.sinceLastTick), c.expected)
            << c.sinceLastTick.count() << " µs after the last tick";
}

TEST_F(DesktopTest, PollRestsWhileNoKeyIsDownAndWakesForOne) {
    const auto letters = [&] {
        return std::count_if(system.commands.begin(), system.commands.end(), [](const std::string& c) {
            return c.rfind("open ", 0) == 0 && c.find("/letter.wav") != std::string::npos;
        });
    };
    ASSERT_TRUE(waitUntil([&] { return toolkit.restingTimers() == 1; })) << "the idle program's poll never rested";

    ASSERT_TRUE(xdotool("keydown a"));
    EXPECT_TRUE(waitUntil([&] { return toolkit.restingTimers() == 0; })) << "a key press did not wake the poll";
    EXPECT_TRUE(waitUntil([&] { return letters() == 1; })) << "the woken poll did not hear the key";
    // Held, the key keeps the poll awake: the Ctrl+Shift+F12 chord needs it.
    runEventsFor(350);
    EXPECT_EQ(toolkit.restingTimers(), 0u) << "the poll rested while a key was down";

    ASSERT_TRUE(xdotool("keyup a"));
    EXPECT_TRUE(waitUntil([&] { return toolkit.restingTimers() == 1; })) << "the poll did not rest after the release";
    EXPECT_EQ(letters(), 1) << "a held key sounds once";
}

// Followed, a button wakes the poll as a key does; moving the pointer, which
// nothing listens to, never does. On the bare root window, away from the tray.
TEST_F(DesktopTest, PollWakesForAFollowedButtonAndNotForMotion) {
    linuxSystem.followMouseButtons(true);
    ASSERT_TRUE(xdotool("mousemove 300 500"));
    ASSERT_TRUE(waitUntil([&] { return toolkit.restingTimers() == 1; })) << "the idle program's poll never rested";

    ASSERT_TRUE(xdotool("mousemove 320 480 sleep 0.1 mousemove 360 520 sleep 0.1 mousemove 300 500"));
    runEventsFor(350);
    EXPECT_EQ(toolkit.restingTimers(), 1u) << "moving the pointer woke the poll";

    ASSERT_TRUE(xdotool("mousedown 1"));
    EXPECT_TRUE(waitUntil([&] { return toolkit.restingTimers() == 0; })) << "a button press did not wake the poll";
    runEventsFor(350);
    EXPECT_EQ(toolkit.restingTimers(), 0u) << "the poll rested while a button was down";
    ASSERT_TRUE(xdotool("mouseup 1"));
    EXPECT_TRUE(waitUntil([&] { return toolkit.restingTimers() == 1; })) << "the poll did not rest after the release";

    // Not followed, the buttons are not heard at all.
    linuxSystem.followMouseButtons(false);
    ASSERT_TRUE(xdotool("mousedown 1"));
    runEventsFor(350);
    EXPECT_EQ(toolkit.restingTimers(), 1u) << "an unfollowed button woke the poll";
    ASSERT_TRUE(xdotool("mouseup 1"));
}

}  // namespace
}  // namespace rondu::test
