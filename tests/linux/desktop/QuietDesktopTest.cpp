// Quiet for what has the foreground, on a real X server: the test plays the
// window manager, naming windows of its own active through the
// _NET_ACTIVE_WINDOW / _NET_WM_STATE / _NET_WM_PID protocol, and types with
// XTest.
#include <QMenu>
#include <algorithm>

#include "tests/linux/desktop/ChildProcess.h"
#include "tests/linux/desktop/DesktopHarness.h"
#include "tests/linux/desktop/WindowManagerRole.h"

namespace rondu::test {
namespace {

// The letter sounds played so far.
long lettersPlayed(const std::vector<std::string>& commands) {
    return std::count_if(commands.begin(), commands.end(), [](const std::string& c) {
        return c.rfind("open ", 0) == 0 && c.find("/letter.wav") != std::string::npos;
    });
}

TEST_F(DesktopTest, AFullScreenForegroundHoldsSoundsBackWhileQuietIsOn) {
    const auto letters = [&] { return lettersPlayed(system.commands); };
    WindowManagerRole manager;
    ASSERT_TRUE(manager.ok());
    program.icon().menuEntry(app::SettingId::QuietFullscreen).click();
    runEventsFor(300);  // the first tick reads the keyboard's start state

    manager.setFullScreen(true);
    ASSERT_TRUE(xdotool("key a"));
    runEventsFor(400);
    EXPECT_EQ(letters(), 0) << "a key was heard while a full-screen window had the foreground";

    manager.setFullScreen(false);
    ASSERT_TRUE(xdotool("key a"));
    EXPECT_TRUE(waitUntil([&] { return letters() == 1; })) << "no sound once the window left full screen";

    program.icon().menuEntry(app::SettingId::QuietFullscreen).click();  // off: full screen changes nothing
    manager.setFullScreen(true);
    ASSERT_TRUE(xdotool("key a"));
    EXPECT_TRUE(waitUntil([&] { return letters() == 2; })) << "held back with the switch off";
}

// The user lists the program in front through the real menu, with the
// keyboard; its window holds sounds back, another program's does not, and
// the mute hotkey still switches in front of it.
TEST_F(DesktopTest, AProgramListedFromTheMenuHoldsSoundsBackWhileInFront) {
    const auto letters = [&] { return lettersPlayed(system.commands); };
    app::frmIcon& icon = program.icon();
    WindowManagerRole manager;
    ASSERT_TRUE(manager.ok());
    Child sleeper("/bin/sleep");
    ASSERT_GT(sleeper.pid(), 0);
    const unsigned long listed = manager.window();
    manager.setPid(listed, sleeper.pid());
    manager.activate(listed);
    const unsigned long other = manager.newWindow();
    manager.setClass(other, "other-program", "Other");
    runEventsFor(300);  // the first tick reads the keyboard's start state

    ASSERT_TRUE(xdotool("key a"));
    ASSERT_TRUE(waitUntil([&] { return letters() == 1; })) << "not heard before the program was listed";

    QMenu* menu = toolkit.menuOf(icon.mnuPopup);
    ASSERT_TRUE(clickTray(3, [&] { return menu->isVisible(); })) << "no menu after a right click";
    const std::vector<QAction*> entries = shown(menu);
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [](const QAction* a) { return text(a) == "在 sleep 中静音"; });
    ASSERT_NE(entry, entries.end()) << "no entry for the program in front";
    EXPECT_FALSE((*entry)->isChecked());
    // From nothing selected, the Nth Down selects the Nth entry.
    std::string keys = "key --delay 150";
    for (auto e = entries.begin(); e <= entry; ++e) keys += " Down";
    ASSERT_TRUE(xdotool(keys + " Return"));
    ASSERT_TRUE(waitUntil([&] { return icon.QuietIn.text() == "sleep"; })) << icon.QuietIn.text();

    runEventsFor(300);
    ASSERT_TRUE(xdotool("key a"));
    runEventsFor(400);
    EXPECT_EQ(letters(), 1) << "a key was heard while a listed program had the foreground";

    manager.activate(other);
    ASSERT_TRUE(xdotool("key a"));
    EXPECT_TRUE(waitUntil([&] { return letters() == 2; })) << "held back in a program not listed";

    manager.activate(listed);
    // Held a while, as a hand does: the poll reads the modifiers as they are at its tick.
    ASSERT_TRUE(xdotool("keydown ctrl+shift+F12"));
    const bool switched = waitUntil([&] { return icon.SoundYes == 0; }, 3000);
    xdotool("keyup ctrl+shift+F12");
    EXPECT_TRUE(switched) << "the hotkey did not switch in a listed program";
}

}  // namespace
}  // namespace rondu::test
