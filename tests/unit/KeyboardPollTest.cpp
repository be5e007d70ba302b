#include <algorithm>
#include <vector>

#include "ProgramFixture.h"
#include "typing/CapsLockTracker.h"

namespace rondu::test {
namespace {

constexpr int kShift = 16, kCtrl = 17, kCaps = 20, kF12 = 123, kA = 65;

// Every key the tick reads, in the order it reads them.
const std::vector<int> kReadOrder = {
    16,                                                                                      // Shift
    65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87,
    88, 89, 90,                                                                              // A-Z
    49, 50, 51, 52, 53, 54, 55, 56, 57, 48,                                                  // 1-9, 0
    8, 9, 13, 16, 17, 18, 19, 27, 32, 35, 36, 37, 39, 38, 40, 45, 46,                        // controls
    186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222,                                   // punctuation
    106, 111, 107, 109, 110,                                                                 // keypad operators
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122,                                   // F1-F11
    123, 17,                                                                                 // F12, Ctrl again
    144, 145, 42, 33, 34,                                                                    // locks, Print, paging
    97, 98, 99, 100, 101, 102, 103, 104, 105, 96,                                            // keypad digits
};

std::vector<int> without(std::vector<int> codes, int code) {
    codes.erase(std::remove(codes.begin(), codes.end(), code), codes.end());
    return codes;
}

using KeyboardPoll = ProgramTest;

TEST_F(KeyboardPoll, ReadsEveryKeyOnceInOrderAndAsksTheTrackerFourTimesPerLetter) {
    start();
    tick();
    EXPECT_EQ(without(system.reads, kCaps), kReadOrder);
    EXPECT_EQ(kReadOrder.size(), 98u);
    EXPECT_EQ(std::count(system.reads.begin(), system.reads.end(), kCaps), 104);
    // The four tracker calls of a letter come right after its read.
    const auto a = std::find(system.reads.begin(), system.reads.end(), kA);
    EXPECT_EQ(std::vector<int>(a + 1, a + 5), std::vector<int>(4, kCaps));
    EXPECT_EQ(*(a + 5), kA + 1);
    EXPECT_TRUE(system.commands.empty());
}

TEST_F(KeyboardPoll, EachKeyGetsItsSound) {
    const std::vector<std::string> letter{"letter.wav"}, bell{"bell.wav"}, none{};
    std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {8, {"backspace.wav"}}, {9, bell}, {13, {"enter.wav"}}, {17, none}, {18, none}, {19, bell},
        {27, bell}, {32, {"space.wav"}}, {35, bell}, {36, bell}, {37, none}, {38, none}, {39, none},
        {40, none}, {45, bell}, {46, bell}, {123, bell}, {144, bell}, {145, bell}, {42, bell},
        {33, bell}, {34, bell},
        // Not read at all: Caps Lock (tracker only), Print Screen, Windows keys, menu key.
        {44, none}, {91, none}, {92, none}, {93, none},
    };
    for (int code : {186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222, 106, 111, 107, 109, 110})
        cases.push_back({code, letter});
    for (int code = 112; code <= 122; ++code) cases.push_back({code, bell});
    for (int code = 96; code <= 105; ++code) cases.push_back({code, letter});
    for (int code = 48; code <= 57; ++code) cases.push_back({code, letter});
    for (int code = 65; code <= 90; ++code) cases.push_back({code, letter});

    start();
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(code);
        forget();
        system.tap(code);
        tick();
        EXPECT_EQ(sounds(), expected);
    }
    // Shift rings only when pressed between its two reads of the same tick.
    forget();
    system.script(kShift, {0, kPressed});
    tick();
    EXPECT_EQ(sounds(), bell);
    forget();
    system.tap(kShift);
    tick();
    EXPECT_TRUE(sounds().empty());
}

TEST_F(KeyboardPoll, LettersSoundOnceWhateverShiftAndCapsLock) {
    for (bool capsOn : {false, true}) {
        for (bool shift : {false, true}) {
            SCOPED_TRACE(testing::Message() << "caps " << capsOn << " shift " << shift);
            ui::fake::FakeToolkit tk;
            platform::fake::FakeSystem sys;
            app::Program prog(tk, sys);
            sys.setToggle(kCaps, capsOn ? 1 : 0);
            prog.start();
            sys.setSteady(kShift, shift ? kDown : 0);
            sys.tap(kA);
            sys.tap('Z');
            sys.tap('5');
            sys.tap(186);
            tk.fireTick();
            EXPECT_EQ(std::count(sys.commands.begin(), sys.commands.end(),
                                 "open sound/IncrediMail/letter.wav type WAVEAudio alias MyWav"),
                      4);
        }
    }
}

TEST_F(KeyboardPoll, PressesBetweenTicksAndHeldKeys) {
    start();
    // Two presses between ticks leave one bit 0: one sound, then none.
    system.tap(kA);
    tick();
    tick();
    EXPECT_EQ(sounds(), std::vector<std::string>{"letter.wav"});

    // A held key sounds for its press only.
    forget();
    system.script(32, {kPressedDown});
    system.setSteady(32, kDown);
    tick();
    tick();
    tick();
    EXPECT_EQ(sounds(), std::vector<std::string>{"space.wav"});
    system.setSteady(32, 0);

    // Several keys: sounds in reading order, each closing the one before.
    forget();
    for (int code : {13, 101, 112, 32, 8, kA}) system.tap(code);
    tick();
    EXPECT_EQ(sounds(), (std::vector<std::string>{"letter.wav", "backspace.wav", "enter.wav", "space.wav",
                                                  "bell.wav", "letter.wav"}));
    EXPECT_EQ(system.commands.size(), 18u);
    EXPECT_EQ(system.commands[3], "close MyWav");
}

TEST_F(KeyboardPoll, CtrlShiftF12SwitchesSoundsWithoutTouchingTheMenu) {
    start();
    auto hotkey = [&] { pressHotkey(); };
    hotkey();
    EXPECT_EQ(sounds(), std::vector<std::string>{"bell.wav"});
    EXPECT_EQ(icon.SoundYes, 0);
    system.tap(kA);
    tick();
    EXPECT_EQ(sounds().size(), 1u);  // off: nothing more

    forget();
    hotkey();
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(icon.SoundYes, 1);
    EXPECT_FALSE(icon.mnuEnable.visible());
    EXPECT_TRUE(icon.mnuDisable.visible());

    // Any value but 1 counts as off, and the hotkey turns it on.
    icon.SoundYes = 7;
    hotkey();
    EXPECT_EQ(icon.SoundYes, 1);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(KeyboardPoll, F12WithoutTheFullHotkey) {
    start();
    struct Case {
        std::int16_t shift, ctrl;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {0, 0, {"bell.wav"}},     // F12 alone
        {0, kDown, {"bell.wav"}},  // Ctrl+F12
        {kDown, 0, {}},            // Shift+F12
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shift << "/" << c.ctrl);
        forget();
        system.setSteady(kShift, c.shift);
        system.setSteady(kCtrl, c.ctrl);
        system.tap(kF12);
        tick();
        EXPECT_EQ(sounds(), c.expected);
        EXPECT_EQ(icon.SoundYes, 1);
    }
}

// The tracker on its own, where its idea of the toggle can be read.
class CapsTracker : public ::testing::Test {
protected:
    ui::fake::FakeToolkit toolkit;
    platform::fake::FakeSystem system;
    typing::CapsLockTracker tracker{system, toolkit};
};

TEST_F(CapsTracker, FirstCallWaitsForTheKeyWithoutPumpingThenReadsTheToggleOnce) {
    system.script(kCaps, {kDown, kDown, kDown});
    system.setToggle(kCaps, 1);
    EXPECT_EQ(tracker.CapsState(), -1);
    EXPECT_EQ(system.reads.size(), 4u);
    EXPECT_EQ(toolkit.pumps, 0);
    EXPECT_EQ(system.toggleReads, 1);
    EXPECT_EQ(tracker.CapsInitialised, -1);

    system.setToggle(kCaps, 0);  // never asked again
    EXPECT_EQ(tracker.CapsState(), -1);
    EXPECT_EQ(system.toggleReads, 1);
}

TEST_F(CapsTracker, HeldKeyPumpsEventsAndFlipsOnceAfterRelease) {
    tracker.CapsState();  // off at start
    system.script(kCaps, {kPressedDown, kDown, kDown, 0});
    EXPECT_EQ(tracker.CapsState(), -1);
    EXPECT_EQ(toolkit.pumps, 2);
    // A tap that is over by the next read flips without pumping.
    system.script(kCaps, {kPressed, 0});
    EXPECT_EQ(tracker.CapsState(), 0);
    EXPECT_EQ(toolkit.pumps, 2);
    EXPECT_EQ(tracker.CapsState(), 0);
}

TEST_F(KeyboardPoll, NoTickStartsWhileOneWaitsForCapsLock) {
    start();
    system.script(kCaps, {kPressedDown, kDown, kDown, 0});
    toolkit.onPump = [&] { tick(); };
    tick();
    EXPECT_EQ(toolkit.pumps, 2);
    EXPECT_EQ(std::count(system.reads.begin(), system.reads.end(), kShift), 2);  // one tick's worth
}

TEST_F(KeyboardPoll, ClosingWhileCapsLockIsHeldStopsTheTick) {
    start();
    system.script(kCaps, {kPressedDown, kDown, 0});
    system.tap('Z');
    toolkit.onPump = [&] { icon.mnuClose.click(); };
    tick();
    EXPECT_TRUE(toolkit.ended());
    EXPECT_EQ(system.reads.back(), kCaps);  // nothing read after the pump
    EXPECT_TRUE(sounds().empty());
    tick();
    EXPECT_EQ(system.reads.back(), kCaps);
}

}  // namespace
}  // namespace rondu::test
