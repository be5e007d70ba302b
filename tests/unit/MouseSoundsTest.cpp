// Mouse sounds: the buttons read after the keys while the setting is on,
// mouse.wav and mouse-up.wav or a button's own file, and nothing of it
// while off, whatever the scheme holds.
#include <algorithm>

#include "SchemeFixture.h"
#include "platform/VirtualKeys.h"

namespace rondu::test {
namespace {

using namespace platform;  // the virtual-key codes
using Mouse = SchemeTest;

constexpr int kButtons[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};

bool readsAButton(const std::vector<int>& reads) {
    return std::any_of(reads.begin(), reads.end(),
                       [](int code) { return code == VK_LBUTTON || code == VK_RBUTTON || code == VK_MBUTTON; });
}

TEST_F(Mouse, TheSettingIsReadAtStartAndOnlyThenAreTheButtonsFollowed) {
    for (const SwitchCase& c : switchCases("Mouse")) {
        SCOPED_TRACE(c.name);
        StartedProgram started(c.file);
        EXPECT_EQ(started.icon.Mouse, c.on);
        EXPECT_EQ(started.icon.menuEntry(app::SettingId::Mouse).checked(), c.on);
        EXPECT_EQ(started.system.mouseFollowed, c.on ? std::vector<bool>{true} : std::vector<bool>{});
    }
}

TEST_F(Mouse, EachButtonPlaysItsOwnFileElseTheMouseSoundOnPressAndOnRelease) {
    struct Case {
        const char* name;
        Files files, keys;
        int button;
        Files onPress, onRelease;
    };
    Files plainWithMouse = fiveFiles();
    plainWithMouse.insert(plainWithMouse.end(), {"mouse.wav", "mouse-up.wav"});
    const Case cases[] = {
        {"left", plainWithMouse, {}, VK_LBUTTON, {"mouse.wav"}, {"mouse-up.wav"}},
        {"middle", plainWithMouse, {}, VK_MBUTTON, {"mouse.wav"}, {"mouse-up.wav"}},
        {"no mouse sound in the scheme", fiveFiles(), {}, VK_LBUTTON, {}, {}},
        {"a press only", {"mouse.wav"}, {}, VK_RBUTTON, {"mouse.wav"}, {}},
        {"right's own", plainWithMouse, {"RBUTTON.wav", "RBUTTON-up.wav"}, VK_RBUTTON, {"keys/RBUTTON.wav"},
         {"keys/RBUTTON-up.wav"}},
        {"another's own", plainWithMouse, {"RBUTTON.wav"}, VK_LBUTTON, {"mouse.wav"}, {"mouse-up.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchemeRun test;
        test.startWith(c.files, c.keys, "[Typing]\r\nMouse=1\r\n");
        test.forget();
        test.press(c.button);
        EXPECT_EQ(test.played(), c.onPress);
        test.forget();
        test.release(c.button);
        EXPECT_EQ(test.played(), c.onRelease);
    }
}

TEST_F(Mouse, MouseFilesLeaveAPlainSchemePlainAndOffNothingIsRead) {
    Files files = fiveFiles();
    files.insert(files.end(), {"mouse.wav", "mouse-up.wav"});
    startWith(files, {"LBUTTON.wav"});
    // keys/LBUTTON.wav made the scheme extended; without it, the five files
    // and the mouse's keep the one alias.
    for (int button : kButtons) press(button), release(button);
    EXPECT_FALSE(readsAButton(system.reads));
    EXPECT_TRUE(played().empty());

    SchemeRun plain;
    plain.startWith(files, {}, "[Typing]\r\nMouse=1\r\nInstant=1\r\n");
    plain.forget();
    plain.press(VK_A);
    plain.release(VK_A);
    plain.press(VK_LBUTTON);
    EXPECT_EQ(plain.system.commands,
              (Files{"close MyWav", "open sound/IncrediMail/letter.wav type WAVEAudio alias MyWav", "play MyWav",
                     "close MyWav", "open sound/IncrediMail/mouse.wav type WAVEAudio alias MyWav", "play MyWav"}));
    // Releases tick at once for the mouse's release sound, and only while on.
    EXPECT_EQ(plain.toolkit.keyReleaseTimers.size(), 1u);
    plain.icon.menuEntry(app::SettingId::Mouse).click();
    EXPECT_TRUE(plain.toolkit.keyReleaseTimers.empty());
}

TEST_F(Mouse, TheEntrySwitchesFollowingAndKeepsTheSetting) {
    Files files = fiveFiles();
    files.push_back("mouse.wav");
    startWith(files);
    icon.menuEntry(app::SettingId::Mouse).click();
    EXPECT_TRUE(icon.Mouse);
    EXPECT_TRUE(icon.menuEntry(app::SettingId::Mouse).checked());
    EXPECT_NE(system.files["config/sound.ini"].find("[Typing]\r\nMouse=1\r\n"), std::string::npos);
    press(VK_LBUTTON);
    EXPECT_EQ(played(), Files{"mouse.wav"});
    release(VK_LBUTTON);
    icon.menuEntry(app::SettingId::Mouse).click();
    EXPECT_NE(system.files["config/sound.ini"].find("[Typing]\r\nMouse=0\r\n"), std::string::npos);
    EXPECT_EQ(system.mouseFollowed, (std::vector<bool>{true, false}));
    forget();
    press(VK_LBUTTON);
    EXPECT_FALSE(readsAButton(system.reads));
}

}  // namespace
}  // namespace rondu::test
