// Showing whether sounds are on (ShowState): the tray icon dimmed and the
// reason in its tooltip while the menu, the hotkey or a quiet rule holds
// them back, the hotkey swapping the menu's entries; without the setting the
// tray and the menu as they always were. Preview plays while sounds are off,
// and a notification area made anew gets the icon again.
#include <cstring>
#include <optional>

#include "ProgramFixture.h"
#include "Captions.h"
#include "app/SettingsWindow.h"
#include "app/SoundState.h"
#include "platform/VirtualKeys.h"

namespace rondu::test {
namespace {

using namespace platform;  // the virtual-key codes and the tray messages
using ui::fake::FakeToolkit;

std::string tipOf(const NotifyIconData& data) { return std::string(data.szTip, strnlen(data.szTip, sizeof data.szTip)); }

// Public and whole, so that a table's case can start one of its own.
class StateProgram : public ProgramTest {
public:
    void TestBody() override {}
    void startWith(const std::string& typing) {
        system.files["config/sound.ini"] = "[Typing]\r\n" + typing;
        start();
    }
    void hotkey() { pressHotkey(); }
    // The tray as the system was last told of it.
    const NotifyIconData& shown() const { return system.trayCalls.back().second; }
    std::string tip() const { return tipOf(shown()); }
    bool dimmed() const { return shown().hIcon == FakeToolkit::kDimmedIconHandle; }
    int calls(std::uint32_t message) const {
        int n = 0;
        for (const auto& [m, data] : system.trayCalls) n += m == message;
        return n;
    }
};
using SoundStateTest = StateProgram;

TEST_F(SoundStateTest, WhileSoundsAreOffTheIconIsDimmedAndTheTipSaysWhy) {
    struct Case {
        const char* name;
        std::string typing;
        void (*turnOff)(SoundStateTest& t);
        std::string tip;
    };
    const auto menuMute = [](SoundStateTest& t) { t.icon.mnuDisable.click(); };
    const auto hotkeyMute = [](SoundStateTest& t) { t.hotkey(); };
    const auto inFirefox = [](SoundStateTest& t) {
        t.system.foreground = "firefox";
        t.tick();
    };
    const auto fullScreen = [](SoundStateTest& t) {
        t.system.fullScreen = true;
        t.tick();
    };
    const auto call = [](SoundStateTest& t) {
        t.system.recording = true;
        t.tick();
    };
    const auto mutedInFirefox = [](SoundStateTest& t) {
        t.system.foreground = "firefox";
        t.icon.mnuDisable.click();
    };
    const Case cases[] = {
        {"the menu", "Language=en\r\n", menuMute, "Rondu - Your Typing Fun (muted)"},
        {"the hotkey", "Language=en\r\n", hotkeyMute, "Rondu - Your Typing Fun (muted)"},
        {"a quiet program", "Language=en\r\nQuietIn=code|firefox\r\n", inFirefox,
         "Rondu - Your Typing Fun (quiet in firefox)"},
        {"full screen", "Language=en\r\nQuietFullscreen=1\r\n", fullScreen,
         "Rondu - Your Typing Fun (quiet in full screen)"},
        {"a call", "Language=en\r\nQuietCalls=1\r\n", call, "Rondu - Your Typing Fun (quiet during a call)"},
        {"muted in a quiet program", "Language=en\r\nQuietIn=firefox\r\n", mutedInFirefox,
         "Rondu - Your Typing Fun (muted)"},
        {"the menu, in Chinese", "", menuMute, "Rondu - Your Typing Fun（已静音）"},
        {"a quiet program, in Chinese", "QuietIn=firefox\r\n", inFirefox, "Rondu - Your Typing Fun（在 firefox 中静音）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundStateTest t;
        t.startWith("ShowState=1\r\n" + c.typing);
        ASSERT_EQ(t.system.trayCalls.size(), 1u) << "sounds on: the icon as added, nothing changed";
        EXPECT_EQ(t.tip(), "Rondu - Your Typing Fun");
        EXPECT_FALSE(t.dimmed());
        c.turnOff(t);
        EXPECT_EQ(t.calls(NIM_MODIFY), 1);
        EXPECT_EQ(t.tip(), c.tip);
        EXPECT_TRUE(t.dimmed());
        EXPECT_EQ(t.shown().uID, FakeToolkit::kIconHandle) << "the same icon, by the id it was added with";
        t.tick();
        EXPECT_EQ(t.calls(NIM_MODIFY), 1) << "a tick that changes nothing tells the system nothing";
    }
}

TEST_F(SoundStateTest, TheIconComesBackAsTheReasonGoes) {
    startWith("ShowState=1\r\nLanguage=en\r\nQuietIn=firefox\r\n");
    system.foreground = "firefox";
    tick();
    ASSERT_TRUE(dimmed());
    system.foreground = "xterm";
    tick();
    EXPECT_FALSE(dimmed());
    EXPECT_EQ(tip(), "Rondu - Your Typing Fun");
    // A menu opening asks afresh, for a change while the poll was resting.
    system.foreground = "firefox";
    tray(kRightButtonDown);
    EXPECT_TRUE(dimmed());
    // Taken off the list from the window: shown at once.
    icon.changeSetting(app::SettingId::QuietIn, "");
    EXPECT_FALSE(dimmed());
    // The language of the reason follows the menu's.
    icon.mnuDisable.click();
    icon.changeSetting(app::SettingId::Language, "zh");
    EXPECT_EQ(tip(), "Rondu - Your Typing Fun（已静音）");
    // The setting turned off shows the tray as it always was.
    icon.changeSetting(app::SettingId::ShowState, "0");
    EXPECT_FALSE(dimmed());
    EXPECT_EQ(tip(), "Rondu - Your Typing Fun");
}

TEST_F(SoundStateTest, WithTheSettingTheHotkeySwapsTheMenuEntriesWithoutItNot) {
    for (bool showing : {false, true}) {
        SCOPED_TRACE(showing ? "ShowState=1" : "no setting");
        SoundStateTest t;
        t.startWith(showing ? "ShowState=1\r\n" : "");
        t.hotkey();
        ASSERT_EQ(t.icon.SoundYes, 0);
        EXPECT_EQ(t.icon.mnuEnable.visible(), showing) << "the entry offers sounds on";
        EXPECT_EQ(t.icon.mnuDisable.visible(), !showing);
        t.hotkey();
        ASSERT_EQ(t.icon.SoundYes, 1);
        EXPECT_FALSE(t.icon.mnuEnable.visible());
        EXPECT_TRUE(t.icon.mnuDisable.visible());
    }
}

TEST_F(SoundStateTest, WithoutTheSettingTheTrayIsNeverChangedNorAnythingAsked) {
    startWith("QuietIn=firefox\r\nQuietFullscreen=1\r\n");
    system.foreground = "firefox";
    system.fullScreen = true;
    tick();
    hotkey();
    icon.mnuEnable.click();
    icon.mnuDisable.click();
    tray(kRightButtonDown);
    ASSERT_EQ(system.trayCalls.size(), 1u);
    EXPECT_EQ(system.trayCalls[0].first, NIM_ADD);
    EXPECT_EQ(tip(), "Rondu - Your Typing Fun");
    const int asked = system.fullScreenQueries + system.foregroundQueries;
    tick();
    EXPECT_EQ(system.fullScreenQueries + system.foregroundQueries, asked) << "no key pressed: nothing to hold back";
}

TEST(StateTip, ALongProgramNameIsCutAndTheBracketsStay) {
    for (const app::MenuCaptions* captions : {&app::kEnglishCaptions, &app::kChineseCaptions}) {
        for (const std::string& program : {std::string(80, 'x'), std::string("程序") + std::string(60, 'y'),
                                           std::string(20, 'a') + "中文中文中文中文中文中文"}) {
            const std::string tip = app::stateTip({app::Quiet::Program, program}, *captions);
            SCOPED_TRACE(tip);
            EXPECT_LE(tip.size(), app::kTrayTipBytes);
            const std::string around = app::filled(captions->tipReason, app::filled(captions->tipQuietIn, "|"));
            EXPECT_TRUE(tip.ends_with("…" + around.substr(around.find('|') + 1)));
            // Whole characters only: the cut never splits one.
            std::size_t continuing = 0;
            for (std::size_t i = 0; i < tip.size(); ++i) {
                const auto byte = static_cast<unsigned char>(tip[i]);
                if ((byte & 0xC0) == 0x80) {
                    EXPECT_GT(continuing, 0u) << "a stray continuation byte at " << i;
                    --continuing;
                } else {
                    EXPECT_EQ(continuing, 0u) << "a character cut before " << i;
                    continuing = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
                }
            }
            EXPECT_EQ(continuing, 0u);
        }
    }
    const std::string fits = app::stateTip({app::Quiet::Program, "firefox-esr"}, app::kEnglishCaptions);
    EXPECT_EQ(fits, "Rondu - Your Typing Fun (quiet in firefox-esr)");
}

TEST_F(SoundStateTest, PreviewPlaysWhileSoundsAreOff) {
    struct Case {
        const char* name;
        std::string typing;
        void (*turnOff)(SoundStateTest& t);
    };
    const Case cases[] = {
        {"muted from the menu", "", [](SoundStateTest& t) { t.icon.mnuDisable.click(); }},
        {"a quiet program in front", "QuietIn=rondu\r\n", [](SoundStateTest& t) { t.system.foreground = "rondu"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundStateTest t;
        t.startWith(c.typing);
        c.turnOff(t);
        t.program.settings().act("Scheme", app::SettingsWindow::kPreview, "", "");
        for (int i = 0; i < 6; ++i) t.tick();
        EXPECT_EQ(t.sounds(), (std::vector<std::string>{"letter.wav", "space.wav", "enter.wav", "backspace.wav"}));
        t.system.commands.clear();
        t.system.tap(VK_A);
        t.tick();
        EXPECT_TRUE(t.sounds().empty()) << "typing stays quiet";
    }
}

TEST_F(SoundStateTest, ANewNotificationAreaGetsTheIconAsItStands) {
    startWith("ShowState=1\r\nLanguage=en\r\n");
    icon.mnuDisable.click();
    icon.notificationAreaCreated();
    ASSERT_EQ(calls(NIM_ADD), 2);
    EXPECT_EQ(system.trayCalls.back().first, NIM_ADD);
    EXPECT_EQ(tip(), "Rondu - Your Typing Fun (muted)");
    EXPECT_TRUE(dimmed());
    EXPECT_EQ(shown().uCallbackMessage, kTrayCallbackMessage);

    icon.Unload();
    icon.notificationAreaCreated();
    EXPECT_EQ(system.trayCalls.back().first, NIM_DELETE) << "gone for good once the program ends";
}

}  // namespace
}  // namespace rondu::test
