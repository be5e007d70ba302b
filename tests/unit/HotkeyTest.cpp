// The mute hotkey of the user's own: how Hotkey= is read, and what the
// poll does with it. Ctrl+Shift+F12, the default, keeps the poll's cases in
// KeyboardPollTest.
#include <optional>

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
protected:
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

TEST_F(OwnHotkey, AKeyThePollOtherwiseLeavesIsRead) {
    startWith({}, "Alt+LWIN");
    hold({VK_MENU}, kDown);
    EXPECT_EQ(tapped(VK_LWIN), Files{"bell.wav"});
    EXPECT_EQ(icon.SoundYes, 0);
}

}  // namespace
}  // namespace rondu::test
