// The mute hotkey of the user's own: how Hotkey= is read, and what the
// poll does with it. Ctrl+Shift+F12, the default, keeps the poll's cases in
// KeyboardPollTest.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "SchemeFixture.h"
#include "platform/VirtualKeys.h"
#include "typing/Hotkey.h"

namespace rondu::test {
namespace {

using namespace platform;  // the virtual-key codes
using typing::Hotkey;

TEST(HotkeyText, ModifiersAndOneKeyElseNothing) {
    struct Case {
        const char* text;
        std::optional<Hotkey> hotkey;
    };
    const Case cases[] = {
        {"Ctrl+Shift+F12", Hotkey{}},
        {"Ctrl+Alt+M", Hotkey{'M', true, false, true}},
        {" alt + CTRL +m ", Hotkey{'M', true, false, true}},
        {"Shift+Alt+Ctrl+SPACE", Hotkey{VK_SPACE, true, true, true}},
        {"Alt+F9", Hotkey{VK_F1 + 8, false, false, true}},
        {"", std::nullopt},
        {"M", std::nullopt},
        {"F12", std::nullopt},
        {"Ctrl+", std::nullopt},
        {"Ctrl+Alt", std::nullopt},
        {"Ctrl+Ctrl+M", std::nullopt},
        {"Win+M", std::nullopt},
        {"Ctrl+M+N", std::nullopt},
        {"Ctrl+CAPITAL", std::nullopt},
        {"Ctrl+LBUTTON", std::nullopt},
        {"Ctrl+NOKEY", std::nullopt},
        {"Ctrl-Alt-M", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(typing::parseHotkey(c.text), c.hotkey);
    }
}

TEST(HotkeySetting, AnythingButAHotkeyIsTheDefaultWithALine) {
    struct Case {
        const char* name;
        std::optional<std::string> settings;
        Hotkey hotkey;
        bool notice;
    };
    const Case cases[] = {
        {"no file", std::nullopt, Hotkey{}, false},
        {"own", "[Typing]\r\nHotkey=Ctrl+Alt+M\r\n", Hotkey{'M', true, false, true}, false},
        {"empty", "[Typing]\r\nHotkey=\r\n", Hotkey{}, true},
        {"two keys", "[Typing]\r\nHotkey=Ctrl+Q+W\r\n", Hotkey{}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartedProgram started(c.settings);
        EXPECT_EQ(started.icon.Hotkey, c.hotkey);
        EXPECT_EQ(started.system.notices.size(), c.notice ? 1u : 0u);
    }
}

class OwnHotkey : public SchemeTest {
public:
    void startWith(Files keys, const std::string& hotkey) {
        SchemeTest::startWith(fiveFiles(), std::move(keys), "[Typing]\r\nHotkey=" + hotkey + "\r\n");
        forget();
    }
    void hold(std::initializer_list<int> codes, std::int16_t word) {
        for (int code : codes) system.setSteady(code, word);
    }
    Files tapped(int code) {
        forget();
        system.tap(code);
        tick();
        return played();
    }
};

TEST_F(OwnHotkey, ItsKeyRingsOnlyTheBellAndSwitchesWhileItsModifiersAreHeld) {
    startWith({}, "Ctrl+Alt+M");
    EXPECT_EQ(tapped('M'), Files{"letter.wav"});
    hold({VK_CONTROL}, kDown);
    EXPECT_EQ(tapped('M'), Files{"letter.wav"}) << "one modifier of two";
    hold({VK_MENU}, kDown);
    EXPECT_EQ(tapped('M'), Files{"bell.wav"});
    EXPECT_EQ(icon.SoundYes, 0);
    EXPECT_EQ(tapped('M'), Files{}) << "the bell under the old setting";
    EXPECT_EQ(icon.SoundYes, 1);
    hold({VK_CONTROL, VK_MENU}, 0);
    // Ctrl+Shift+F12 is only F12 now.
    hold({VK_CONTROL, VK_SHIFT}, kDown);
    EXPECT_EQ(tapped(VK_F12), Files{"bell.wav"});
    EXPECT_EQ(icon.SoundYes, 1);
}

// M is read before Ctrl: looking at Ctrl for the hotkey must not take
// Ctrl's own press from its turn. Sounds come on at M, so Ctrl is heard.
TEST_F(OwnHotkey, ItsModifiersKeepTheirOwnPresses) {
    startWith({"CONTROL.wav"}, "Ctrl+Alt+M");
    icon.SoundYes = 0;
    hold({VK_MENU}, kDown);
    system.script(VK_CONTROL, {kPressedDown});
    system.setSteady(VK_CONTROL, kDown);
    EXPECT_EQ(tapped('M'), Files{"keys/CONTROL.wav"});
    EXPECT_EQ(icon.SoundYes, 1);
}

// One program per case of a table.
struct OwnHotkeyRun : OwnHotkey {
    void TestBody() override {}
};

// Words for some keys, one per read of each.
using Scripted = std::vector<std::pair<int, std::vector<std::int16_t>>>;
void scriptAll(platform::fake::FakeSystem& system, const Scripted& scripted) {
    for (const auto& [code, words] : scripted)
        for (std::int16_t word : words) system.script(code, {word});
}

constexpr int kLeftShift = VK_LSHIFT, kRightShift = VK_RSHIFT, kLeftCtrl = VK_LCONTROL, kRightCtrl = VK_RCONTROL,
              kLeftAlt = VK_LMENU, kRightAlt = VK_RMENU;

// A tick that comes after the chord is let go still takes it. Under Wine
// Shift, Ctrl and Alt never have bit 0 of their own, only their left and
// right keys do; elsewhere their own bit 0 may have been taken by their
// turn earlier in the same tick, before the key's read.
TEST(OwnHotkeyLate, AChordLetGoBeforeItsKeyIsReadStillSwitches) {
    struct Case {
        const char* name;
        const char* hotkey;
        int key;
        Scripted words;
        Files heard;
    };
    const Case cases[] = {
        {"side keys only", "Ctrl+Alt+M", 'M', {{kLeftCtrl, {kPressed}}, {kRightAlt, {kPressed}}}, {"bell.wav"}},
        {"Shift's right key", "Ctrl+Shift+M", 'M', {{kRightShift, {kPressed}}, {kRightCtrl, {kPressed}}}, {"bell.wav"}},
        {"Alt's left key, Ctrl down", "Ctrl+Alt+Z", 'Z', {{VK_CONTROL, {kDown}}, {kLeftAlt, {kPressed}}}, {"bell.wav"}},
        {"Shift, Ctrl and Alt", "Ctrl+Shift+Alt+M", 'M', {{kLeftShift, {kPressed}}, {kLeftCtrl, {kPressed}},
                                                         {kLeftAlt, {kPressed}}}, {"bell.wav"}},
        // The key is read after Ctrl's and Alt's turns.
        {"pressed at their turns, up at the key's read", "Ctrl+Alt+OEM_1", VK_OEM_1,
         {{VK_CONTROL, {kPressed, 0}}, {VK_MENU, {kPressedDown, 0}}}, {"bell.wav"}},
        // Shift up at the start of the tick, pressed at its second read:
        // its own bell rings, then the hotkey's.
        {"Shift pressed at its turn", "Ctrl+Shift+OEM_1", VK_OEM_1,
         {{VK_SHIFT, {0, kPressed}}, {VK_CONTROL, {kPressedDown, 0}}}, {"bell.wav", "bell.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnHotkeyRun run;
        run.startWith({}, c.hotkey);
        scriptAll(run.system, c.words);
        EXPECT_EQ(run.tapped(c.key), c.heard);
        EXPECT_EQ(run.icon.SoundYes, 0);
    }
}

// What a modifier did up to the key's previous read is over: the next
// press of the key alone is a key like any other.
TEST(OwnHotkeyLate, ModifiersCountOnlySinceTheKeysLastRead) {
    struct Case {
        const char* name;
        const char* hotkey;
        int key;
        Scripted tickBefore;
    };
    const Case cases[] = {
        {"side keys' presses, read by the tick before", "Ctrl+Alt+M", 'M',
         {{kLeftCtrl, {kPressed}}, {kRightAlt, {kPressedDown}}}},
        {"Ctrl and Alt seen at their turns before the key's read", "Ctrl+Alt+OEM_1", VK_OEM_1,
         {{VK_CONTROL, {kPressedDown}}, {VK_MENU, {kPressedDown}}}},
        // M comes before Ctrl's and Alt's turns: the words read for M are
        // those turns' words, and count once.
        {"Ctrl and Alt down at the key's read", "Ctrl+Alt+M", 'M', {{VK_CONTROL, {kDown}}, {VK_MENU, {kDown}}}},
        {"Shift down at the start of the tick before", "Shift+Alt+OEM_1", VK_OEM_1,
         {{VK_SHIFT, {kDown, kDown}}, {VK_MENU, {kDown}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnHotkeyRun run;
        run.startWith({}, c.hotkey);
        scriptAll(run.system, c.tickBefore);
        run.tick();
        EXPECT_EQ(run.tapped(c.key), Files{"letter.wav"});
        EXPECT_EQ(run.icon.SoundYes, 1);
    }
}

TEST_F(OwnHotkey, AKeyThePollOtherwiseLeavesIsRead) {
    startWith({}, "Alt+LWIN");
    hold({VK_MENU}, kDown);
    EXPECT_EQ(tapped(VK_LWIN), Files{"bell.wav"});
    EXPECT_EQ(icon.SoundYes, 0);
}

}  // namespace
}  // namespace rondu::test
