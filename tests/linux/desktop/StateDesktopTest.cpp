// The tray on a real X server with a real XEmbed tray host: with ShowState
// on, the icon drawn in the tray greys and its tooltip says why while the
// hotkey or a quiet rule holds sounds back; and the icon docks again in a
// tray host started anew.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "tests/linux/desktop/ChildProcess.h"
#include "tests/linux/desktop/DesktopHarness.h"
#include "tests/linux/desktop/WindowManagerRole.h"

namespace rondu::test {
namespace {

// How colourful the icon is as the tray shows it: the mean HSV saturation
// of its window's pixels, 0 (grey) to 255.
double saturation(unsigned long window) {
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
    if (image.isNull()) return -1;
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += image.pixelColor(x, y).hsvSaturation();
    return sum / (image.width() * image.height());
}

TEST_F(DesktopTest, WithShowStateTheTrayIconGreysAndItsTooltipSaysWhy) {
    app::frmIcon& icon = program.icon();
    QSystemTrayIcon* tray = shell.trayIcon();
    ASSERT_NE(tray, nullptr);
    unsigned long window = 0;
    ASSERT_TRUE(waitUntil([&] { return (window = trayWindow()) != 0; })) << "the icon never docked";
    icon.changeSetting(app::SettingId::ShowState, "1");
    runEventsFor(300);  // the first tick reads the keyboard's start state
    const double colourful = saturation(window);
    ASSERT_GT(colourful, 20) << "the icon as the tray shows it is grey already";
    EXPECT_EQ(tray->toolTip().toStdString(), "Rondu - Your Typing Fun");

    // Held a while, as a hand does: the poll reads the modifiers at its tick.
    ASSERT_TRUE(xdotool("keydown ctrl+shift+F12"));
    const bool switched = waitUntil([&] { return icon.SoundYes == 0; }, 3000);
    xdotool("keyup ctrl+shift+F12");
    ASSERT_TRUE(switched) << "the hotkey did not switch";
    EXPECT_TRUE(waitUntil([&] { return tray->toolTip().toStdString() == "Rondu - Your Typing Fun（已静音）"; }))
        << tray->toolTip().toStdString();
    EXPECT_TRUE(waitUntil([&] { return saturation(window) < colourful / 2; }))
        << "the tray still draws the icon in colour: " << saturation(window) << " against " << colourful;
    const std::vector<QAction*> entries = shown(toolkit.menuOf(icon.mnuPopup));
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(text(entries.front()), "允许声音效果") << "the menu does not offer sounds on";

    // On again, then held back by a listed program in front, in English.
    ASSERT_TRUE(xdotool("keydown ctrl+shift+F12"));
    ASSERT_TRUE(waitUntil([&] { return icon.SoundYes == 1; }, 3000));
    xdotool("keyup ctrl+shift+F12");
    EXPECT_TRUE(waitUntil([&] { return saturation(window) > colourful / 2; })) << "not in colour again";
    icon.changeSetting(app::SettingId::Language, "en");
    WindowManagerRole manager;
    ASSERT_TRUE(manager.ok());
    Child sleeper("/bin/sleep");
    ASSERT_GT(sleeper.pid(), 0);
    manager.setPid(manager.window(), sleeper.pid());
    manager.activate(manager.window());
    icon.changeSetting(app::SettingId::QuietIn, "sleep");
    EXPECT_EQ(tray->toolTip().toStdString(), "Rondu - Your Typing Fun (quiet in sleep)");
    EXPECT_TRUE(waitUntil([&] { return saturation(window) < colourful / 2; })) << "not greyed in a quiet program";

    // Another program in front: the next key's tick shows sounds on.
    const unsigned long other = manager.newWindow();
    manager.setClass(other, "other-program", "Other");
    manager.activate(other);
    ASSERT_TRUE(xdotool("key a"));
    EXPECT_TRUE(waitUntil([&] { return tray->toolTip().toStdString() == "Rondu - Your Typing Fun"; }))
        << tray->toolTip().toStdString();
    EXPECT_TRUE(waitUntil([&] { return saturation(window) > colourful / 2; }));
}

// The session's tray host ends (its X client killed, as a crash would end
// it) and comes back, as a restarted panel does; the icon docks in the new
// one without the program doing anything.
TEST_F(DesktopTest, TheIconDocksAgainInATrayHostStartedAnew) {
    ASSERT_TRUE(waitUntil([&] { return trayWindow() != 0; })) << "the icon never docked";
    WindowManagerRole manager;
    ASSERT_TRUE(manager.ok());
    const auto owner = [&] { return manager.selectionOwner("_NET_SYSTEM_TRAY_S0"); };
    const unsigned long host = owner();
    ASSERT_NE(host, 0ul) << "no tray host owns the tray";
    manager.killClient(host);
    ASSERT_TRUE(waitUntil([&] { return owner() != host; })) << "the host did not end";
    // The session starts a new host; X may give its window the old number.
    ASSERT_TRUE(waitUntil([&] { return owner() != 0; })) << "no new tray host";

    EXPECT_TRUE(waitUntil([&] { return trayWindow() != 0; })) << "the icon did not dock in the new tray";
    // And it still answers there.
    QMenu* menu = toolkit.menuOf(program.icon().mnuPopup);
    EXPECT_TRUE(clickTray(3, [&] { return menu->isVisible(); })) << "no menu from the docked icon";
    menu->hide();
}

}  // namespace
}  // namespace rondu::test
