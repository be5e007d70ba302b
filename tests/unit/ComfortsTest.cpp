// The opt-in comforts: volume, start at login, quiet while a full-screen
// program has the foreground.
#include <algorithm>
#include <optional>

#include "ProgramFixture.h"
#include "platform/VirtualKeys.h"

namespace rondu::test {
namespace {

using namespace platform;  // the virtual-key codes

using Comforts = ProgramTest;

std::vector<bool> checks(ui::MenuArray& entries) {
    std::vector<bool> checked;
    for (int i = 0; i < entries.count(); ++i) checked.push_back(entries[i].checked());
    return checked;
}

TEST_F(Comforts, TheVolumeSettingIsOneToTwoHundredElseFullAndIsSetAtStart) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        int volume;
        std::vector<bool> checked;  // 200, 150, 100, 75, 50, 25
    };
    const std::vector<bool> full{false, false, true, false, false, false}, none(6, false);
    const Case cases[] = {
        {"no file", std::nullopt, 100, full},
        {"75", "[Typing]\r\nVolume=75\r\n", 75, {false, false, false, true, false, false}},
        {"25 with blanks", "[Typing]\r\nVolume = 25 \r\n", 25, {false, false, false, false, false, true}},
        {"highest", "[Typing]\r\nVolume=200\r\n", 200, {true, false, false, false, false, false}},
        {"not a level of the menu", "[Typing]\r\nVolume=60\r\n", 60, none},
        {"lowest", "[Typing]\r\nVolume=1\r\n", 1, none},
        {"zero", "[Typing]\r\nVolume=0\r\n", 100, full},
        {"above", "[Typing]\r\nVolume=201\r\n", 100, full},
        {"negative", "[Typing]\r\nVolume=-5\r\n", 100, full},
        {"with a percent sign", "[Typing]\r\nVolume=50%\r\n", 100, full},
        {"huge", "[Typing]\r\nVolume=99999999999999999999\r\n", 100, full},
        {"empty", "[Typing]\r\nVolume=\r\n", 100, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartedProgram started(c.file);
        EXPECT_EQ(started.icon.Volume, c.volume);
        EXPECT_EQ(checks(started.icon.mnuVolumeLevel), c.checked);
        EXPECT_EQ(started.system.volumes, std::vector<int>{c.volume});
    }
}

// Set only when the file asks: at their defaults the player is left as it is.
TEST_F(Comforts, VariationAndDeviceReachTheSystemOnlyWhenSet) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        std::vector<int> variations;
        std::vector<std::string> devices;
    };
    const Case cases[] = {
        {"no file", std::nullopt, {}, {}},
        {"both", "[Typing]\r\nVary=100\r\nDevice=alsa_output.usb-Headset.analog-stereo\r\n", {100},
         {"alsa_output.usb-Headset.analog-stereo"}},
        {"Windows endpoint id", "[Typing]\r\nDevice={0.0.0.00000000}.{5b3f0f7e-1c2d-4e5f-8a9b-0c1d2e3f4a5b}\r\n", {},
         {"{0.0.0.00000000}.{5b3f0f7e-1c2d-4e5f-8a9b-0c1d2e3f4a5b}"}},
        {"out of range", "[Typing]\r\nVary=101\r\n", {}, {}},
        {"not a number", "[Typing]\r\nVary=lots\r\n", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartedProgram started(c.file);
        EXPECT_EQ(started.system.variations, c.variations);
        EXPECT_EQ(started.system.outputDeviceChoices, c.devices);
    }
}

TEST_F(Comforts, AVolumeEntrySetsTheProgramsVolumeAndKeepsIt) {
    system.files["config/sound.ini"] = "[SoundScheme]\r\nLast=sound/Typewriter/\r\n";
    start();
    const ui::MenuArray& levels = icon.mnuVolumeLevel;
    ASSERT_EQ(levels.count(), 6);
    EXPECT_EQ(levels[0].caption(), "200 %");
    EXPECT_EQ(levels[5].caption(), "25 %");
    icon.mnuVolumeLevel[4].click();
    EXPECT_EQ(icon.Volume, 50);
    EXPECT_EQ(checks(icon.mnuVolumeLevel), (std::vector<bool>{false, false, false, false, true, false}));
    EXPECT_EQ(system.volumes, (std::vector<int>{100, 50}));
    EXPECT_EQ(system.files["config/sound.ini"], "[SoundScheme]\r\nLast=sound/Typewriter/\r\n[Typing]\r\nVolume=50\r\n");

    system.folders.clear();  // a failed write: the volume still changes for this run
    icon.mnuVolumeLevel[2].click();
    EXPECT_EQ(icon.Volume, 100);
    EXPECT_EQ(system.volumes, (std::vector<int>{100, 50, 100}));
    EXPECT_NE(system.files["config/sound.ini"].find("Volume=50"), std::string::npos);
}

// The volume submenu as it shows: each shown entry's caption, "*" after a checked one.
std::vector<std::string> volumeEntries(const app::frmIcon& icon) {
    std::vector<std::string> shown;
    for (const auto& entry : icon.mnuVolume.children())
        if (entry->visible()) shown.push_back(entry->caption() + (entry->checked() ? "*" : ""));
    return shown;
}

// A volume between the menu's levels (set in the window) shows as it is,
// checked, in its place among them; at a level, the level alone is checked.
TEST_F(Comforts, TheVolumeSubmenuShowsAVolumeBetweenItsLevelsCheckedInItsPlace) {
    struct Case {
        const char* volume;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"137", {"200 %", "150 %", "137 %*", "100 %", "75 %", "50 %", "25 %"}},
        {"199", {"200 %", "199 %*", "150 %", "100 %", "75 %", "50 %", "25 %"}},
        {"60", {"200 %", "150 %", "100 %", "75 %", "60 %*", "50 %", "25 %"}},
        {"1", {"200 %", "150 %", "100 %", "75 %", "50 %", "25 %", "1 %*"}},
        {"75", {"200 %", "150 %", "100 %", "75 %*", "50 %", "25 %"}},
    };
    start();
    app::SettingsWindow& window = program.settings();
    for (const Case& c : cases) {
        window.change("Volume", c.volume);
        EXPECT_EQ(volumeEntries(icon), c.shown) << c.volume;
    }
    // Chosen there, it is a level like the others.
    icon.mnuVolumeLevel[2].click();
    EXPECT_EQ(volumeEntries(icon), (std::vector<std::string>{"200 %", "150 %", "100 %*", "75 %", "50 %", "25 %"}));
    EXPECT_EQ(checks(icon.mnuVolumeLevel), (std::vector<bool>{false, false, true, false, false, false}));
    // Read from the file at start, the same.
    StartedProgram started("[Typing]\r\nVolume=137\r\n");
    EXPECT_EQ(volumeEntries(started.icon), cases[0].shown);
}

TEST_F(Comforts, StartAtLoginIsAskedOfTheSystemEachTimeTheMenuOpens) {
    start();
    EXPECT_EQ(system.loginStartQueries, 0) << "nothing asked at start";
    system.loginStart = true;
    tray(kRightButtonDown);
    EXPECT_TRUE(icon.menuEntry(app::SettingId::Autostart).checked());
    system.loginStart = false;  // the entry removed by hand
    tray(kRightButtonDown);
    EXPECT_FALSE(icon.menuEntry(app::SettingId::Autostart).checked());

    icon.menuEntry(app::SettingId::Autostart).click();
    EXPECT_TRUE(system.loginStart);
    EXPECT_TRUE(icon.menuEntry(app::SettingId::Autostart).checked());
    icon.menuEntry(app::SettingId::Autostart).click();
    EXPECT_FALSE(system.loginStart);
    EXPECT_FALSE(icon.menuEntry(app::SettingId::Autostart).checked());

    system.loginStartChangeable = false;  // the check mark shows what the system says
    icon.menuEntry(app::SettingId::Autostart).click();
    EXPECT_FALSE(icon.menuEntry(app::SettingId::Autostart).checked());
    EXPECT_TRUE(std::none_of(system.profileCalls.begin(), system.profileCalls.end(),
                             [](const auto& call) { return call.write; }))
        << "kept by the session, not in the settings file";
}

TEST_F(Comforts, AFullScreenForegroundHoldsSoundsBackWhileTheSwitchIsOn) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        bool on;
    };
    const Case settings[] = {
        {"no file", std::nullopt, false},
        {"on", "[Typing]\r\nQuietFullscreen=1\r\n", true},
        {"off", "[Typing]\r\nQuietFullscreen=0\r\n", false},
        {"anything else", "[Typing]\r\nQuietFullscreen=true\r\n", false},
    };
    for (const Case& c : settings) {
        SCOPED_TRACE(c.name);
        StartedProgram started(c.file);
        EXPECT_EQ(started.icon.QuietFullscreen, c.on);
        EXPECT_EQ(started.icon.menuEntry(app::SettingId::QuietFullscreen).checked(), c.on);
    }

    start();
    system.fullScreen = true;
    system.tap(VK_A);
    tick();
    EXPECT_EQ(sounds().size(), 1u) << "off: a full-screen window changes nothing";
    EXPECT_EQ(system.fullScreenQueries, 0);

    icon.menuEntry(app::SettingId::QuietFullscreen).click();
    EXPECT_NE(system.files["config/sound.ini"].find("[Typing]\r\nQuietFullscreen=1"), std::string::npos);
    forget();
    system.tap(VK_A);
    tick();
    EXPECT_TRUE(sounds().empty());
    // The hotkey still switches sounds off, its bell held back too.
    system.setSteady(VK_SHIFT, kDown);
    system.setSteady(VK_CONTROL, kDown);
    system.tap(VK_F12);
    tick();
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(icon.SoundYes, 0);
    system.tap(VK_F12);
    tick();
    EXPECT_EQ(icon.SoundYes, 1);
    system.setSteady(VK_SHIFT, 0);
    system.setSteady(VK_CONTROL, 0);

    system.fullScreen = false;  // the window went away
    system.tap(VK_A);
    tick();
    EXPECT_EQ(sounds(), std::vector<std::string>{"letter.wav"});
}

}  // namespace
}  // namespace rondu::test
