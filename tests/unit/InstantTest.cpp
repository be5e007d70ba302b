// Instant response: with the switch on, a key press runs one tick of the
// keyboard poll at once, under the poll's own rules.
#include <algorithm>
#include <optional>

#include "ProgramFixture.h"
#include "platform/VirtualKeys.h"

namespace rondu::test {
namespace {

using namespace platform;  // the virtual-key codes

using Instant = ProgramTest;

int ticksIn(const std::vector<int>& reads) {
    // Shift is read twice per tick.
    return static_cast<int>(std::count(reads.begin(), reads.end(), VK_SHIFT)) / 2;
}

// The keys read, without the Caps Lock tracker's reads.
std::vector<int> keyReads(std::vector<int> reads) {
    reads.erase(std::remove(reads.begin(), reads.end(), VK_CAPITAL), reads.end());
    return reads;
}

TEST_F(Instant, TheSettingIsReadAfterTheSchemeAndOnlyOneTurnsItOn) {
    for (const SwitchCase& c : switchCases("Instant")) {
        SCOPED_TRACE(c.name);
        StartedProgram started(c.file);
        EXPECT_EQ(started.icon.Instant, c.on);
        EXPECT_EQ(started.icon.menuEntry(app::SettingId::Instant).checked(), c.on);
        EXPECT_EQ(started.toolkit.keyPressTimers.size(), c.on ? 1u : 0u);
        // Poll mode asks nothing of the toolkit.
        EXPECT_EQ(started.toolkit.keyPressLog, c.on ? std::vector<std::string>{"on"} : std::vector<std::string>{});
        const auto& calls = started.system.profileCalls;
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[0].section, "SoundScheme");
        const auto& read = calls[1];
        EXPECT_FALSE(read.write);
        EXPECT_EQ(read.file, "config/sound.ini");
        EXPECT_EQ(read.section, "Typing");
        EXPECT_EQ(read.key, "Instant");
    }
}

TEST_F(Instant, TheEntryFlipsModeAndCheckMarkAndWritesOnlyItsKey) {
    system.files["config/sound.ini"] = "; mine\r\n[SoundScheme]\r\nLast=sound/Typewriter/\r\n";
    start();
    icon.menuEntry(app::SettingId::Instant).click();
    EXPECT_TRUE(icon.Instant);
    EXPECT_TRUE(icon.menuEntry(app::SettingId::Instant).checked());
    EXPECT_EQ(system.files["config/sound.ini"],
              "; mine\r\n[SoundScheme]\r\nLast=sound/Typewriter/\r\n[Typing]\r\nInstant=1\r\n");
    icon.menuEntry(app::SettingId::Instant).click();
    EXPECT_FALSE(icon.Instant);
    EXPECT_FALSE(icon.menuEntry(app::SettingId::Instant).checked());
    EXPECT_EQ(system.files["config/sound.ini"],
              "; mine\r\n[SoundScheme]\r\nLast=sound/Typewriter/\r\n[Typing]\r\nInstant=0\r\n");
    EXPECT_EQ(toolkit.keyPressLog, (std::vector<std::string>{"on", "off"}));
    EXPECT_EQ(icon.SoundScheme, "sound/Typewriter/");
}

TEST_F(Instant, AFailedWriteStillSwitchesForThisRun) {
    system.folders.clear();  // no config folder
    start();
    icon.menuEntry(app::SettingId::Instant).click();
    EXPECT_TRUE(icon.Instant);
    EXPECT_TRUE(icon.menuEntry(app::SettingId::Instant).checked());
    EXPECT_TRUE(system.files.empty());
    system.tap(VK_A);
    toolkit.pressKey();
    EXPECT_EQ(sounds(), std::vector<std::string>{"letter.wav"});
}

TEST_F(Instant, AKeyPressRunsExactlyOneTickAndOnlyWhenSwitchedOn) {
    start();
    system.tap(VK_A);
    toolkit.pressKey();  // poll mode: nothing listens
    EXPECT_TRUE(system.reads.empty());

    icon.menuEntry(app::SettingId::Instant).click();
    toolkit.pressKey();
    EXPECT_EQ(ticksIn(system.reads), 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"letter.wav"});
    tick();  // the timer keeps running beside it
    EXPECT_EQ(ticksIn(system.reads), 2);
    EXPECT_EQ(sounds().size(), 1u);
}

TEST_F(Instant, TwoQuickPressesOfOneKeyGiveTwoSoundsWhereThePollHearsOne) {
    start();
    // Both presses before the next tick: the key's word says "pressed" once.
    system.tap(VK_SPACE);
    tick();
    EXPECT_EQ(sounds().size(), 1u);
    forget();

    icon.menuEntry(app::SettingId::Instant).click();
    for (int press = 0; press < 2; ++press) {
        system.tap(VK_SPACE);
        toolkit.pressKey();
    }
    EXPECT_EQ(sounds(), (std::vector<std::string>{"space.wav", "space.wav"}));
}

TEST_F(Instant, APressDuringATickIsHeardRightAfterItOnceAndNeverInside) {
    start();
    icon.menuEntry(app::SettingId::Instant).click();
    struct Case {
        const char* name;
        int pressedWhileReading;  // the key read when the press comes in
        int expectedTicks;
    };
    // A comes in before its own read (heard in the tick itself) or after it
    // (heard in the tick that follows); either way once, and one tick follows
    // however many presses asked for one meanwhile.
    const Case cases[] = {{"before A's read", VK_SHIFT, 2}, {"after A's read", VK_Z, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forget();
        bool pressed = false;
        system.onRead = [&](int code) {
            if (pressed || code != c.pressedWhileReading) return;
            pressed = true;
            system.tap(VK_A);
            toolkit.pressKey();
            toolkit.pressKey();
        };
        tick();
        system.onRead = nullptr;
        EXPECT_EQ(ticksIn(system.reads), c.expectedTicks);
        EXPECT_EQ(sounds(), std::vector<std::string>{"letter.wav"});
        // The second tick starts after the first has read its last key.
        const std::vector<int> reads = keyReads(system.reads);
        ASSERT_EQ(reads.size(), 2 * 98u);
        EXPECT_TRUE(std::equal(reads.begin(), reads.begin() + 98, reads.begin() + 98));
    }
}

TEST_F(Instant, APressDuringTheCapsLockWaitIsHeardAfterTheTick) {
    start();
    icon.menuEntry(app::SettingId::Instant).click();
    system.script(VK_CAPITAL, {kPressedDown, kDown, kDown, 0});
    int pressesInWait = 0;
    toolkit.onPump = [&] {
        if (pressesInWait++ > 0) return;
        system.tap('B');
        toolkit.pressKey();  // inside the tick: must wait for its end
    };
    system.tap(VK_A);
    toolkit.pressKey();
    EXPECT_EQ(toolkit.pumps, 2);
    EXPECT_EQ(ticksIn(system.reads), 2);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"letter.wav", "letter.wav"}));
    const std::vector<int> reads = keyReads(system.reads);
    ASSERT_EQ(reads.size(), 2 * 98u);
    EXPECT_TRUE(std::equal(reads.begin(), reads.begin() + 98, reads.begin() + 98)) << "no tick inside another";
}

TEST_F(Instant, CtrlShiftF12PressedInQuickSuccessionMutes) {
    start();
    icon.menuEntry(app::SettingId::Instant).click();
    // Each press ticks while the keys before it are still down.
    system.script(VK_CONTROL, {kPressedDown});
    system.setSteady(VK_CONTROL, kDown);
    toolkit.pressKey();
    system.script(VK_SHIFT, {kPressedDown});
    system.setSteady(VK_SHIFT, kDown);
    toolkit.pressKey();
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(ticksIn(system.reads), 2);
    system.script(VK_F12, {kPressedDown});
    toolkit.pressKey();
    EXPECT_EQ(sounds(), std::vector<std::string>{"bell.wav"});
    EXPECT_EQ(icon.SoundYes, 0);
}

}  // namespace
}  // namespace rondu::test
