// Instant response on the real desktop parts: switched on in the popup
// menu, keys typed with XTest are heard through ticks that the presses
// themselves run, and the setting is there at the next start; with mouse
// sounds on, clicks too.
#include <QMenu>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/audio/MediaCommandCases.h"
#include "tests/linux/desktop/DesktopHarness.h"

namespace rondu::test {
namespace {

// The file names of the sounds opened, in order.
std::vector<std::string> openedFiles(const std::vector<std::string>& commands) {
    std::vector<std::string> files;
    for (const std::string& c : commands)
        if (c.rfind("open ", 0) == 0) files.push_back(c.substr(c.rfind('/') + 1, c.find(" type") - c.rfind('/') - 1));
    return files;
}

TEST_F(DesktopTest, InstantModeTicksOnEachPressAndIsKeptForTheNextStart) {
    app::frmIcon& icon = program.icon();
    QMenu* menu = toolkit.menuOf(icon.mnuPopup);
    ASSERT_TRUE(clickTray(3, [&] { return menu->isVisible(); })) << "no menu after a right click";
    // Disable, scheme, instant.
    ASSERT_TRUE(xdotool("key --delay 150 Down Down Down Return"));
    ASSERT_TRUE(waitUntil([&] { return icon.Instant; })) << "the menu entry did not switch instant on";
    EXPECT_TRUE(icon.menuEntry(app::SettingId::Instant).checked());

    // The timer hears the menu's own keys first; from then on its ticks do
    // nothing: whatever is heard, a press ran.
    runEventsFor(300);
    icon.Timer1.onTick = [] {};
    system.commands.clear();
    // In the background: the event loop must run while the keys come.
    ASSERT_EQ(std::system("(xdotool type --delay 150 'ab c'; xdotool key --delay 150 Return BackSpace) &"), 0);
    const auto opened = [&] { return openedFiles(system.commands); };
    const std::vector<std::string> expected{"letter.wav", "letter.wav", "space.wav", "letter.wav",
                                            "enter.wav", "backspace.wav"};
    EXPECT_TRUE(waitUntil([&] { return opened().size() >= expected.size(); })) << "not every press was heard";
    runEventsFor(300);  // nothing more comes
    EXPECT_EQ(opened(), expected);

    std::stringstream ini;
    ini << std::ifstream("config/sound.ini").rdbuf();
    EXPECT_NE(ini.str().find("[Typing]"), std::string::npos) << ini.str();
    EXPECT_NE(ini.str().find("Instant=1"), std::string::npos) << ini.str();

    icon.Unload();
    ui::qt::QtToolkit nextToolkit;
    app::Program next(nextToolkit, system);
    next.start();
    EXPECT_TRUE(next.icon().Instant);
    EXPECT_TRUE(next.icon().menuEntry(app::SettingId::Instant).checked());
    next.icon().Unload();
}

// An extended scheme with a release sound: the release of a key typed with
// XTest is heard through a tick the release itself ran.
TEST_F(DesktopTest, InstantModeTicksOnEachReleaseWhileTheSchemeHasReleaseSounds) {
    app::frmIcon& icon = program.icon();
    for (const char* name : {"letter.wav", "letter-up.wav"})
        audio::writePcm16Tone(folder / "sound" / "Typewriter" / name, 440, 0.05);
    icon.mnuDefault[1].click();
    icon.menuEntry(app::SettingId::Instant).click();
    ASSERT_EQ(icon.SoundScheme, "sound/Typewriter/");
    icon.Timer1.onTick = [] {};  // whatever is heard, a press or a release ran
    system.commands.clear();
    ASSERT_EQ(std::system("(xdotool keydown a; sleep 0.4; xdotool keyup a) &"), 0);
    const auto plays = [&] { return openedFiles(system.commands); };
    EXPECT_TRUE(waitUntil([&] { return plays().size() >= 2; })) << "the release was not heard";
    EXPECT_EQ(plays(), (std::vector<std::string>{"letter.wav", "letter-up.wav"}));
}

// Mouse sounds with instant response: clicks sent with XTest are heard
// through ticks their presses and releases ran; the wheel runs none that sound.
TEST_F(DesktopTest, InstantModeTicksOnEachClickWithMouseSoundsOn) {
    app::frmIcon& icon = program.icon();
    for (const char* name : {"mouse.wav", "mouse-up.wav"})
        audio::writePcm16Tone(folder / "sound" / "Typewriter" / name, 440, 0.05);
    icon.mnuDefault[1].click();
    icon.menuEntry(app::SettingId::Instant).click();
    icon.menuEntry(app::SettingId::Mouse).click();
    ASSERT_TRUE(icon.Mouse);
    ASSERT_TRUE(xdotool("mousemove 300 500"));  // the bare root window, away from the tray
    icon.Timer1.onTick = [] {};
    system.commands.clear();
    ASSERT_EQ(std::system("(for b in 1 3; do xdotool mousedown $b; sleep 0.4; xdotool mouseup $b; sleep 0.3; done;"
                          " xdotool click 4 click 5) &"),
              0);
    const auto plays = [&] { return openedFiles(system.commands); };
    const std::vector<std::string> expected{"mouse.wav", "mouse-up.wav", "mouse.wav", "mouse-up.wav"};
    EXPECT_TRUE(waitUntil([&] { return plays().size() >= expected.size(); })) << "not every click was heard";
    runEventsFor(500);  // the wheel comes after
    EXPECT_EQ(plays(), expected);
}

}  // namespace
}  // namespace rondu::test
