// Quiet where the user wants it: in listed programs and while another
// program records a microphone, beside quiet in full screen. The system is
// asked only when a sound is due and the setting is on.
#include <optional>

#include "ProgramFixture.h"
#include "app/MenuCaptions.h"
#include "platform/VirtualKeys.h"

namespace rondu::test {
namespace {

using namespace platform;  // the virtual-key codes

using Quiet = ProgramTest;

TEST_F(Quiet, EachSettingHoldsBackOnlyWhatItNames) {
    struct Case {
        const char* name;
        std::optional<std::string> settings;
        std::string foreground;
        bool recording;
        bool heard;
    };
    const Case cases[] = {
        {"nothing chosen", std::nullopt, "game", true, true},
        {"a listed program", "[Typing]\r\nQuietIn=game\r\n", "game", false, false},
        {"listed in another case, among others", "[Typing]\r\nQuietIn=term | EDITOR|game\r\n", "editor", false, false},
        {"the README's example", "[Typing]\r\nQuietIn=firefox|code\r\n", "code", false, false},
        {"another program", "[Typing]\r\nQuietIn=game\r\n", "gamer", false, true},
        {"no program known", "[Typing]\r\nQuietIn=game\r\n", "", false, true},
        {"only separators", "[Typing]\r\nQuietIn= | |\r\n", "", false, true},
        {"a call", "[Typing]\r\nQuietCalls=1\r\n", "game", true, false},
        {"no call", "[Typing]\r\nQuietCalls=1\r\n", "game", false, true},
        {"the list past 253 characters", "[Typing]\r\nQuietIn=" + std::string(300, 'x') + "|game\r\n", "game", false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartedProgram started(c.settings);
        auto& system = started.system;
        system.foreground = c.foreground;
        system.recording = c.recording;
        system.commands.clear();
        system.tap(VK_A);
        started.toolkit.fireTick();
        EXPECT_EQ(system.commands.size(), c.heard ? 3u : 0u);
        EXPECT_EQ(system.foregroundQueries, started.icon.QuietIn.empty() ? 0 : 1);
        EXPECT_EQ(system.microphoneQueries, started.icon.QuietCalls ? 1 : 0);
        EXPECT_EQ(system.fullScreenQueries, 0);
    }
}

TEST_F(Quiet, TheHotkeyStillSwitchesAndSoundsOffAskNothing) {
    system.files["config/sound.ini"] = "[Typing]\r\nQuietIn=game\r\nQuietCalls=1\r\n";
    start();
    system.foreground = "game";
    system.setSteady(VK_SHIFT, kDown);
    system.setSteady(VK_CONTROL, kDown);
    system.tap(VK_F12);
    tick();
    EXPECT_EQ(icon.SoundYes, 0);
    EXPECT_TRUE(system.commands.empty()) << "its bell held back too";
    system.setSteady(VK_SHIFT, 0);
    system.setSteady(VK_CONTROL, 0);
    const int asked = system.foregroundQueries;
    system.tap(VK_A);
    tick();
    EXPECT_EQ(system.foregroundQueries, asked) << "off: nothing to hold back";
}

TEST_F(Quiet, TheMenuNamesTheForegroundProgramAndItsEntryListsIt) {
    system.files["config/sound.ini"] = "[Typing]\r\nQuietIn=term\r\n";
    start();
    EXPECT_EQ(system.foregroundQueries, 0) << "nothing asked at start";
    tray(kRightButtonDown);
    EXPECT_FALSE(icon.mnuQuietHere.visible()) << "no program known: no entry";

    struct Step {
        std::string foreground;
        std::string caption;
        bool checked;
        std::string kept;  // after the click
    };
    const Step steps[] = {
        {"firefox", "在 firefox 中静音", false, "term|firefox"},
        {"notepad.exe", "在 notepad.exe 中静音", false, "term|firefox|notepad.exe"},
        {"FireFox", "在 FireFox 中静音", true, "term|notepad.exe"},
        {"term", "在 term 中静音", true, "notepad.exe"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.foreground);
        system.foreground = step.foreground;
        tray(kRightButtonDown);
        EXPECT_TRUE(icon.mnuQuietHere.visible());
        EXPECT_EQ(icon.mnuQuietHere.caption(), step.caption);
        EXPECT_EQ(icon.mnuQuietHere.checked(), step.checked);
        icon.mnuQuietHere.click();
        EXPECT_NE(system.files["config/sound.ini"].find("QuietIn=" + step.kept + "\r\n"), std::string::npos);
        EXPECT_EQ(icon.QuietIn.text(), step.kept);
    }
}

TEST_F(Quiet, TheCallsSettingIsReadAtStartAndWatchesOnlyWhileOn) {
    for (const SwitchCase& c : switchCases("QuietCalls")) {
        SCOPED_TRACE(c.name);
        StartedProgram started(c.file);
        EXPECT_EQ(started.icon.QuietCalls, c.on);
        EXPECT_EQ(started.icon.menuEntry(app::SettingId::QuietCalls).checked(), c.on);
        EXPECT_EQ(started.system.microphoneWatches, c.on ? std::vector<bool>{true} : std::vector<bool>{});
    }
    start();
    icon.menuEntry(app::SettingId::QuietCalls).click();
    EXPECT_TRUE(icon.menuEntry(app::SettingId::QuietCalls).checked());
    EXPECT_NE(system.files["config/sound.ini"].find("[Typing]\r\nQuietCalls=1\r\n"), std::string::npos);
    icon.menuEntry(app::SettingId::QuietCalls).click();
    EXPECT_NE(system.files["config/sound.ini"].find("[Typing]\r\nQuietCalls=0\r\n"), std::string::npos);
    EXPECT_EQ(system.microphoneWatches, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace rondu::test
