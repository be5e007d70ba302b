// The program on the real desktop parts: tray icon in an XEmbed tray,
// mouse clicks on it, the popup menu, the About window, and keys typed
// into the X server.
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <cctype>
#include <set>
#include <fstream>
#include <sstream>

#include "about/AboutLayout.h"
#include "about/AuthorInfo.h"
#include "app/SettingsWindow.h"
#include "tests/linux/desktop/DesktopHarness.h"
#include "tests/linux/desktop/LinkCatcher.h"

namespace rondu::test {
namespace {

TEST_F(DesktopTest, IconDocksInTheTrayAndClicksReachTheProgram) {
    ASSERT_TRUE(waitUntil([&] { return trayWindow() != 0; })) << "the icon never docked in the tray";
    ASSERT_NE(shell.trayIcon(), nullptr);
    EXPECT_EQ(shell.trayIcon()->toolTip().toStdString(), "Rondu - Your Typing Fun");

    // Left press: the About window; again: the same window, not a second one.
    ASSERT_TRUE(clickTray(1, [&] { return program.about().Visible(); })) << "no About window after a left click";
    QWidget* about = toolkit.window(program.about());
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(waitUntil([&] { return about->isVisible(); }));
    about->hide();  // as if covered: the second click must bring it back
    EXPECT_TRUE(clickTray(1, [&] { return about->isVisible(); }));
    EXPECT_EQ(toolkit.window(program.about()), about);
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto abouts = std::count_if(windows.begin(), windows.end(),
                                      [](QWidget* w) { return w->windowTitle() == "About Rondu"; });
    EXPECT_EQ(abouts, 1);

    // Right press: the About window hides and the menu opens.
    QMenu* menu = toolkit.menuOf(program.icon().mnuPopup);
    ASSERT_TRUE(clickTray(3, [&] { return menu->isVisible(); })) << "no menu after a right click";
    EXPECT_FALSE(program.about().Visible());
    EXPECT_FALSE(about->isVisible());

    const std::vector<QAction*> entries = shown(menu);
    // No program had the keyboard before the menu: no entry to quiet one.
    ASSERT_EQ(entries.size(), 14u);
    EXPECT_EQ(text(entries[0]), "禁止声音效果");
    EXPECT_EQ(text(entries[1]), "选择声音方案");
    EXPECT_EQ(text(entries[2]), "即时响应");
    EXPECT_FALSE(entries[2]->isChecked());
    EXPECT_EQ(text(entries[3]), "音量");
    EXPECT_EQ(text(entries[4]), "立体声");
    EXPECT_FALSE(entries[4]->isChecked());
    EXPECT_EQ(text(entries[5]), "开机启动");
    EXPECT_EQ(text(entries[6]), "全屏时静音");
    EXPECT_EQ(text(entries[7]), "鼠标声音");
    EXPECT_EQ(text(entries[8]), "通话时静音");
    EXPECT_EQ(text(entries[9]), "语言 (Language)");
    EXPECT_EQ(text(entries[10]), "设置…");
    EXPECT_EQ(text(entries[11]), "关于");
    EXPECT_TRUE(entries[12]->isSeparator());
    EXPECT_EQ(text(entries[13]), "关闭");
    EXPECT_TRUE(entries[13]->font().bold()) << "the default entry is drawn bold";
    EXPECT_FALSE(entries[0]->font().bold());

    ASSERT_NE(entries[1]->menu(), nullptr);
    const std::vector<QAction*> schemes = shown(entries[1]->menu());
    ASSERT_EQ(schemes.size(), 2u);
    EXPECT_EQ(text(schemes[0]), "IncrediMail");
    EXPECT_TRUE(schemes[0]->isChecked());
    EXPECT_EQ(text(schemes[1]), "Typewriter");
    EXPECT_FALSE(schemes[1]->isChecked());

    // Choose the second scheme with the keyboard, as a user can.
    ASSERT_TRUE(xdotool("key --delay 150 Down Down Right Down Return"));
    ASSERT_TRUE(waitUntil([&] { return program.icon().SoundScheme == "sound/Typewriter/"; }));
    EXPECT_TRUE(schemes[1]->isChecked());
    EXPECT_FALSE(schemes[0]->isChecked());
    std::ifstream ini(folder / "config" / "sound.ini");
    std::stringstream written;
    written << ini.rdbuf();
    EXPECT_NE(written.str().find("Typewriter"), std::string::npos) << written.str();
}

TEST_F(DesktopTest, MenuEntriesFollowTheProgramWhileShown) {
    QMenu* menu = toolkit.menuOf(program.icon().mnuPopup);
    ASSERT_TRUE(clickTray(3, [&] { return menu->isVisible(); })) << "no menu after a right click";
    // Disable sounds from the menu: the entry swaps for its twin.
    ASSERT_TRUE(xdotool("key --delay 150 Down Return"));
    ASSERT_TRUE(waitUntil([&] { return program.icon().SoundYes == 0; }));
    const std::vector<QAction*> entries = shown(menu);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(text(entries[0]), "允许声音效果");
}

// The access key a caption marks ("立体声(&S)": 'S'), 0 for none.
char accessKeyOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return static_cast<char>(caption[i + 1].toUpper().toLatin1());
        ++i;
    }
    return 0;
}

// Every shown entry of the menu and its submenus, in both languages, has a
// key that no sibling shown has; pressed in the open menu, it chooses.
TEST_F(DesktopTest, EveryMenuEntryHasAnAccessKeyOfItsOwnThatChoosesIt) {
    QMenu* menu = toolkit.menuOf(program.icon().mnuPopup);
    const std::function<void(QMenu*)> check = [&](QMenu* shownMenu) {
        std::set<char> keys;
        for (QAction* entry : shown(shownMenu)) {
            if (entry->isSeparator()) continue;
            const char key = accessKeyOf(entry->text());
            EXPECT_NE(key, 0) << entry->text().toStdString();
            EXPECT_TRUE(keys.insert(key).second) << entry->text().toStdString() << " repeats " << key;
            if (entry->menu()) check(entry->menu());
        }
    };
    check(menu);
    ASSERT_TRUE(chooseLanguage("English"));
    ASSERT_TRUE(waitUntil([&] { return text(toolkit.actionOf(program.icon().menuEntry(app::SettingId::Stereo))) == "Stereo"; }));
    check(menu);

    const char stereo = accessKeyOf(toolkit.actionOf(program.icon().menuEntry(app::SettingId::Stereo))->text());
    ASSERT_TRUE(clickTray(3, [&] { return menu->isVisible(); })) << "no menu after a right click";
    ASSERT_TRUE(xdotool(std::string("key ") + static_cast<char>(std::tolower(stereo))));
    EXPECT_TRUE(waitUntil([&] { return program.icon().menuEntry(app::SettingId::Stereo).checked(); })) << "the key " << stereo;
}

TEST_F(DesktopTest, AboutWindowMatchesItsTwipsLayout) {
    program.about().Show();
    ui::qt::FormWindow* window = toolkit.window(program.about());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return window->isVisible(); }));

    EXPECT_EQ(window->windowTitle().toStdString(), "About Rondu");
    EXPECT_EQ(window->size(), QSize(4590 / 15, 3300 / 15));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "a fixed frame";
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    for (const ui::Control& control : about::aboutControls()) {
        SCOPED_TRACE(control.name + "(" + std::to_string(control.index) + ")");
        QWidget* widget = window->control(control.name, control.index);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->pos(), QPoint(control.left / 15, control.top / 15));
        if (!control.autoSize) {
            EXPECT_EQ(widget->size(), QSize(control.width / 15, control.height / 15));
        }
        EXPECT_EQ(widget->focusPolicy() != Qt::NoFocus, control.tabStop);
        if (control.pointer) {
            EXPECT_EQ(widget->palette().color(QPalette::WindowText), QColor(0, 0, 255));
            EXPECT_TRUE(widget->font().underline());
            EXPECT_EQ(widget->cursor().shape(), Qt::BitmapCursor);
            EXPECT_EQ(widget->cursor().hotSpot(), QPoint(7, 3));
        }
    }
    // The hotkey line is the widest text: its look-alike font keeps it inside the window.
    QWidget* hotkey = window->control("lbl", 3);
    EXPECT_LE(hotkey->geometry().right(), window->width());
    EXPECT_EQ(window->focusWidget(), window->control("cmdOK"));

    // OK unloads; the next show makes a new window, centred again.
    auto* ok = qobject_cast<QPushButton*>(window->control("cmdOK"));
    ASSERT_NE(ok, nullptr);
    ok->click();
    EXPECT_FALSE(program.about().loaded());
    program.about().Show();
    ui::qt::FormWindow* again = toolkit.window(program.about());
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(waitUntil([&] { return again->isVisible(); }));
    // The close box unloads it too.
    again->close();
    EXPECT_FALSE(program.about().loaded());
}

// Esc and Enter typed into the X server close it, as in a dialog; its
// hotkey line follows the hotkey changed in the settings window while it is open.
TEST_F(DesktopTest, AboutClosesWithEscAndEnterAndNamesTheHotkeyInUse) {
    const auto shown = [&] {
        program.about().Show();
        ui::qt::FormWindow* window = toolkit.window(program.about());
        return window && waitUntil([&] { return window->isVisible() && QApplication::activeWindow() == window; })
                   ? window
                   : nullptr;
    };
    for (const char* key : {"Escape", "Return", "KP_Enter"}) {
        ASSERT_NE(shown(), nullptr) << "About did not come to the front";
        ASSERT_TRUE(xdotool(std::string("key ") + key));
        EXPECT_TRUE(waitUntil([&] { return !program.about().loaded(); })) << key << " did not close About";
    }

    ui::qt::FormWindow* window = shown();
    ASSERT_NE(window, nullptr);
    auto* line = qobject_cast<QLabel*>(window->control("lbl", about::kHotkeyLabel));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text().toStdString(), "[\"Ctrl Shift + F12\" To disable/enable typing sound effect]");
    program.icon().mnuSettings.click();
    program.settings().change("Hotkey", "Ctrl+Shift+Alt+F9");
    EXPECT_EQ(line->text().toStdString(), "[\"Ctrl Shift Alt + F9\" To disable/enable typing sound effect]");
    EXPECT_LE(line->geometry().right(), window->width()) << "the longer line is cut off";
}

TEST_F(DesktopTest, ClickedLinksOpenWithTheDesktopsHandlers) {
    LinkCatcher handlers;
    program.about().Show();
    ui::qt::FormWindow* window = toolkit.window(program.about());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return window->isVisible(); }));
    const auto click = [&](int index) {
        const QPoint at = window->control("lbl", index)->mapToGlobal(QPoint(4, 4));
        return xdotool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1");
    };
    // The label before the address is not a link.
    ASSERT_TRUE(click(4));
    ASSERT_TRUE(click(2));
    ASSERT_TRUE(waitUntil([&] { return !handlers.opened.empty(); })) << "the e-mail link opened nothing";
    ASSERT_TRUE(click(5));
    ASSERT_TRUE(waitUntil([&] { return handlers.opened.size() >= 2; })) << "the homepage link opened nothing";
    const auto text = [](std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); };
    EXPECT_EQ(handlers.opened, QStringList({"mailto:" + text(about::kAuthorEmail), text(about::kHomepage)}));
}

TEST_F(DesktopTest, TypedKeysReachTheProgram) {
    const auto opened = [&](const std::string& file) {
        return std::any_of(system.commands.begin(), system.commands.end(), [&](const std::string& c) {
            return c.rfind("open ", 0) == 0 && c.find("sound/IncrediMail/" + file) != std::string::npos;
        });
    };
    // Let the first tick read the keyboard's start state.
    runEventsFor(300);
    ASSERT_TRUE(xdotool("key a"));
    EXPECT_TRUE(waitUntil([&] { return opened("letter.wav"); })) << "no letter sound for 'a'";
    ASSERT_TRUE(xdotool("key space"));
    EXPECT_TRUE(waitUntil([&] { return opened("space.wav"); })) << "no space sound";
}

}  // namespace
}  // namespace rondu::test
