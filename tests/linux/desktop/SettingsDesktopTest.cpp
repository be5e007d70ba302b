// The settings window on the real desktop: opened from the menu, packs
// dropped onto it imported by the real rondu-scheme (a Mechvibes folder and
// a zip; a failure and a cancel leave the sound folder as it was), the
// hotkey field given keys through the X server, the variation moved and an
// output device plugged in while it was hidden (listed when the window shows
// again) picked with the keyboard, and the window and the menu agreeing in
// both directions; the quiet programs offered (those with a window: real X
// clients and windows the test makes, under no window manager and as one
// lists them), Enter adding the name typed; the device list following a null
// sink loaded and unloaded while the window is open.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <fstream>

#include "tests/linux/audio/ServerClients.h"
#include "tests/linux/desktop/SettingsDesktop.h"
#include "tests/linux/desktop/WindowManagerRole.h"
#include "tests/linux/packs/PackFixtures.h"
#include "ui/qt/PanelWindow.h"

namespace rondu::test {
namespace {


TEST_F(SettingsDesktop, PacksDroppedOntoTheWindowAreImportedChosenAndPlay) {
    ASSERT_TRUE(window() && window()->isVisible()) << "the menu entry opened no window";
    const fs::path folderPack = mechvibesFolder("Clicky", 700);
    dropOnWindow({folderPack});
    ASSERT_TRUE(waitUntil([&] { return settingsHave("Last=sound/Clicky/"); }, 30000)) << message();
    EXPECT_TRUE(imported("Clicky"));
    EXPECT_EQ(message().rfind("已导入", 0), 0u) << message();
    EXPECT_EQ(program.icon().currentSchemeName(), "Clicky") << "the submenu lists and checks it";
    auto* list = find<QListWidget>("Scheme");
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->findItems("Clicky", Qt::MatchExactly).isEmpty());

    // A key typed anywhere plays the new scheme's sound.
    system.commands.clear();
    ASSERT_TRUE(xdotool("key a"));
    EXPECT_TRUE(waitUntil([&] {
        for (const std::string& command : system.commands)
            if (command.rfind("open ", 0) == 0 && command.find("sound/Clicky/") != std::string::npos) return true;
        return false;
    })) << "no command played the imported letter";

    // A zip of a pack, the same way.
    const fs::path zip = folder.parent_path() / (folder.filename().string() + "-zipped.zip");
    created_.push_back(zip);
    const fs::path zipped = mechvibesFolder("Zipped", 1500);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& entry : fs::directory_iterator(zipped)) {
        std::ifstream in(entry.path(), std::ios::binary);
        entries.emplace_back("Zipped/" + entry.path().filename().string(),
                             std::string(std::istreambuf_iterator<char>(in), {}));
    }
    writeZip(zip.string(), entries);
    dropOnWindow({zip});
    EXPECT_TRUE(waitUntil([&] { return settingsHave("Last=sound/Zipped/"); }, 30000)) << message();
    EXPECT_TRUE(imported("Zipped"));
}

TEST_F(SettingsDesktop, AFailedOrCancelledImportShowsWhyAndWritesNothing) {
    ASSERT_TRUE(window());
    const auto before = soundFolder();
    const std::string settingsBefore = settings();

    const fs::path broken = mechvibesFolder("Broken", 500);
    fs::remove(broken / "key30.wav");
    fs::remove(broken / "key57.wav");
    dropOnWindow({broken});
    // In the window's language, the tool's reason for it named.
    ASSERT_TRUE(waitUntil([&] { return message().rfind("声音包有错误，无法导入：", 0) == 0; }, 30000)) << message();
    EXPECT_EQ(message().find('\n'), std::string::npos) << "one line: " << message();

    // Cancelled as soon as it shows, long before the tool could be done.
    const fs::path big = folder.parent_path() / (folder.filename().string() + "-big");
    created_.push_back(big);
    fs::create_directories(big);
    for (int code = 1; code < 0x80; ++code)
        for (int direction : {0, 1}) {
            char name[16];
            std::snprintf(name, sizeof name, "%02x-%d.wav", code, direction);
            writeTones((big / name).string(), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, {{0, 50}, {400.0 + code, 250}});
        }
    dropOnWindow({big});
    auto* progress = find<QProgressBar>("Progress");
    auto* cancel = find<QPushButton>("Cancel");
    ASSERT_TRUE(progress && cancel);
    EXPECT_TRUE(progress->isVisible() && cancel->isVisible());
    cancel->click();
    EXPECT_EQ(message(), "导入已取消");
    EXPECT_FALSE(progress->isVisible());
    runEventsFor(300);
    EXPECT_EQ(soundFolder(), before) << "nothing of either pack stays";
    EXPECT_EQ(settings(), settingsBefore);
}

TEST_F(SettingsDesktop, TheHotkeyFieldTakesTheNextCombinationAndRefusesAPlainKey) {
    auto* field = find<ui::qt::HotkeyField>("Hotkey");
    ASSERT_TRUE(field);
    reveal(field);
    window()->activateWindow();
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); })) << "the field never had the focus";
    ASSERT_TRUE(xdotool("key ctrl+alt+m"));
    ASSERT_TRUE(waitUntil([&] { return settingsHave("Hotkey=Ctrl+Alt+M"); })) << settings();
    EXPECT_EQ(field->text().toStdString(), "Ctrl+Alt+M");
    EXPECT_EQ(program.icon().Hotkey, (typing::Hotkey{'M', true, false, true}));

    ASSERT_TRUE(xdotool("key m"));
    ASSERT_TRUE(waitUntil([&] { return !message().empty(); }));
    EXPECT_EQ(message(), "热键需要 Ctrl、Shift 或 Alt：M");
    EXPECT_TRUE(settingsHave("Hotkey=Ctrl+Alt+M"));
    EXPECT_EQ(field->text().toStdString(), "Ctrl+Alt+M");
}

TEST_F(SettingsDesktop, TheVariationAndAnOutputDevicePluggedInArePickedWithTheKeyboard) {
    if (!std::getenv("RONDU_SINK_MONITOR")) GTEST_SKIP() << "no sound server: run under scripts/desktop-session";
    auto* devices = find<QComboBox>("Device");
    ASSERT_TRUE(devices);
    EXPECT_EQ(devices->itemText(0).toStdString(), "系统默认");
    EXPECT_EQ(devices->currentIndex(), 0);
    const int before = devices->count();

    // Named like no other, described like the session's own sink (both are
    // null sinks): the pick must go by place, not by what the entry says.
    // Plugged in while the window is out of sight, which follows no device.
    window()->hide();
    LoadedSink sink("rondu_desktop_out_" + std::to_string(::getpid()));
    ASSERT_TRUE(sink.loaded());
    const std::string& name = sink.name();
    runEventsFor(500);
    ASSERT_EQ(devices->count(), before) << "asked again before the window showed again";
    toolkit.actionOf(program.icon().mnuSettings)->trigger();
    ASSERT_TRUE(waitUntil([&] { return devices->count() == before + 1; })) << "the new device is not listed";
    const auto listed = linuxSystem.outputDevices();
    const auto found = std::find_if(listed.begin(), listed.end(), [&](const auto& d) { return d.id == name; });
    ASSERT_NE(found, listed.end());
    const int place = static_cast<int>(found - listed.begin()) + 1;  // after the system's default
    EXPECT_EQ(devices->itemText(place).toStdString(), found->description);

    // Reached as a person reaches them: Tab from the volume to the
    // variation, and on to the device list.
    auto* volume = find<QSlider>("Volume");
    auto* vary = find<QSlider>("Vary");
    ASSERT_TRUE(volume && vary);
    reveal(volume);
    window()->activateWindow();
    volume->setFocus();
    ASSERT_TRUE(waitUntil([&] { return volume->hasFocus(); })) << "the volume never had the focus";
    ASSERT_TRUE(xdotool("key Tab"));
    ASSERT_TRUE(waitUntil([&] { return vary->hasFocus(); })) << "Tab did not go on to the variation";
    ASSERT_TRUE(xdotool("key Right"));
    ASSERT_TRUE(waitUntil([&] { return settingsHave("Vary=1"); })) << settings();
    EXPECT_EQ(program.icon().Vary, 1);
    ASSERT_TRUE(xdotool("key Tab"));
    ASSERT_TRUE(waitUntil([&] { return devices->hasFocus(); })) << "Tab did not go on to the device list";
    for (int i = 0; i < place; ++i) ASSERT_TRUE(xdotool("key Down"));
    ASSERT_TRUE(waitUntil([&] { return settingsHave("Device=" + name); })) << settings();
    EXPECT_EQ(devices->currentIndex(), place);
    EXPECT_EQ(program.icon().Device, name);
    ASSERT_FALSE(system.deviceChoices.empty());
    EXPECT_EQ(system.deviceChoices.back(), name);

    // And the sounds go there: the scheme's preview plays into that sink.
    for (const char* file : {"letter", "space", "enter", "backspace"})
        writeTone((folder / "sound/IncrediMail" / (std::string(file) + ".wav")).string(), 600);
    auto* preview = find<QPushButton>("Scheme.0");
    ASSERT_TRUE(preview);
    preview->click();
    EXPECT_TRUE(waitUntil([&] { return !sink.inputs().empty(); })) << "no stream plays into " << name;
}

std::vector<std::string> itemsOf(const QComboBox& box) {
    std::vector<std::string> items;
    for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdString());
    return items;
}

TEST_F(SettingsDesktop, TheQuietProgramsOfferedAreThoseWithAWindowAndEnterAddsOne) {
    WindowManagerRole manager;
    ASSERT_TRUE(manager.ok());
    // Two windows of one real client program, a process with none, and a
    // window of the test's that names a process (a sleeper under another name).
    Child first({"xmessage", "-geometry", "+40+300", "first"});
    Child second({"xmessage", "-geometry", "+200+300", "second"});
    Child windowless({"/bin/sleep", "60"});
    const fs::path editor = folder / "pretend-editor";
    fs::copy_file("/bin/sleep", editor);
    fs::permissions(editor, fs::perms::owner_exec, fs::perm_options::add);
    Child named({editor.string(), "60"});
    ASSERT_TRUE(first.started() && second.started() && windowless.started() && named.started());
    const unsigned long editorWindow = manager.newWindow();
    manager.setPid(editorWindow, named.pid());
    const std::vector<std::string> expected{"pretend-editor", "xmessage"};
    ASSERT_TRUE(waitUntil([&] { return linuxSystem.runningPrograms() == expected; }))
        << "offered: " << testing::PrintToString(linuxSystem.runningPrograms())
        << " (the tray host's panel, Xvfb, the sleeper and this program are none)";

    toolkit.actionOf(program.icon().mnuSettings)->trigger();
    auto* field = find<QComboBox>("QuietIn.Field");
    ASSERT_TRUE(field);
    EXPECT_EQ(itemsOf(*field), expected);

    // As a window manager lists its clients, which wins over the windows seen.
    struct ClientList {
        WindowManagerRole& manager;
        ~ClientList() { manager.setItems(manager.root(), "_NET_CLIENT_LIST", "WINDOW", {}); }
    } listed{manager};
    manager.setItems(manager.root(), "_NET_CLIENT_LIST", "WINDOW", {std::uint32_t(editorWindow)});
    EXPECT_EQ(linuxSystem.runningPrograms(), std::vector<std::string>{"pretend-editor"});

    // Typed and entered where a person types: a misspelt name is taken with
    // a note, a right one without; the field is free again after each, and
    // Enter presses no button of the window (its default one would).
    int clicks = 0;
    for (QPushButton* button : window()->findChildren<QPushButton*>())
        QObject::connect(button, &QPushButton::clicked, window(), [&clicks] { ++clicks; });
    window()->activateWindow();
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); })) << "the field never had the focus";
    ASSERT_TRUE(xdotool("type xmesage") && xdotool("key Return"));
    ASSERT_TRUE(waitUntil([&] { return settingsHave("QuietIn=xmesage"); })) << settings();
    EXPECT_EQ(message(), "已添加，但现在没有这个名字的程序开着窗口：xmesage");
    EXPECT_EQ(field->currentText().toStdString(), "");
    ASSERT_TRUE(xdotool("type xmessage") && xdotool("key KP_Enter"));
    ASSERT_TRUE(waitUntil([&] { return settingsHave("QuietIn=xmesage|xmessage"); })) << settings();
    EXPECT_EQ(message(), "");
    EXPECT_EQ(field->currentText().toStdString(), "");
    auto* list = find<QListWidget>("QuietIn");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(itemsOf(*field), expected) << "the names typed are not offered";
    EXPECT_EQ(clicks, 0);
}

// Loaded and unloaded as a device is plugged in and out, while the window
// stays open: the list follows; the chosen device, gone, shows by its
// description, marked not connected, and comes back in its place.
TEST_F(SettingsDesktop, TheDeviceListFollowsASinkLoadedAndUnloadedWhileTheWindowIsOpen) {
    if (!std::getenv("RONDU_SINK_MONITOR")) GTEST_SKIP() << "no sound server: run under scripts/desktop-session";
    auto* devices = find<QComboBox>("Device");
    ASSERT_TRUE(devices);
    const int before = devices->count();
    const std::string name = "rondu_follow_" + std::to_string(::getpid());
    LoadedSink sink(name);
    ASSERT_TRUE(sink.loaded());
    ASSERT_TRUE(waitUntil([&] { return devices->count() == before + 1; })) << "the new sink is not listed";
    const auto listed = linuxSystem.outputDevices();
    const auto found = std::find_if(listed.begin(), listed.end(), [&](const auto& d) { return d.id == name; });
    ASSERT_NE(found, listed.end());
    const std::string description = found->description;
    const int place = static_cast<int>(found - listed.begin()) + 1;  // after the system's default
    EXPECT_EQ(devices->itemText(place).toStdString(), description);

    program.settings().change("Device", std::to_string(place));
    ASSERT_TRUE(settingsHave("Device=" + name)) << settings();
    EXPECT_TRUE(settingsHave("DeviceName=" + description)) << settings();

    sink.unload();
    ASSERT_TRUE(waitUntil([&] { return devices->currentText().toStdString() == "未连接：" + description; }))
        << "the list did not follow the sink's going: " << testing::PrintToString(itemsOf(*devices));
    EXPECT_EQ(devices->count(), before + 1);
    EXPECT_EQ(devices->currentIndex(), before) << "listed last, after the devices there";
    EXPECT_EQ(program.icon().Device, name) << "nothing else chosen";

    ASSERT_TRUE(sink.load());
    ASSERT_TRUE(waitUntil([&] { return devices->currentText().toStdString() == description; }))
        << "the sink's coming back is not shown: " << testing::PrintToString(itemsOf(*devices));
    EXPECT_EQ(devices->count(), before + 1);
    program.settings().change("Device", "0");
}

TEST_F(SettingsDesktop, TheWindowAndTheMenuAgreeBothWays) {
    auto* stereo = find<QCheckBox>("Stereo");
    auto* instant = find<QCheckBox>("Instant");
    ASSERT_TRUE(stereo && instant);
    EXPECT_EQ(shownText(stereo->text()), "立体声");
    // Clicked where a person clicks it, through the X server.
    reveal(stereo);
    window()->raise();
    window()->activateWindow();
    runEventsFor(200);
    const QPoint centre = stereo->mapToGlobal(QPoint(8, stereo->height() / 2));
    ASSERT_TRUE(xdotool("mousemove --sync " + std::to_string(centre.x()) + " " + std::to_string(centre.y()) +
                        " click 1"));
    ASSERT_TRUE(waitUntil([&] { return program.icon().menuEntry(app::SettingId::Stereo).checked(); })) << "the click did not reach the menu";
    EXPECT_TRUE(toolkit.actionOf(program.icon().menuEntry(app::SettingId::Stereo))->isChecked());
    EXPECT_TRUE(settingsHave("Stereo=1"));

    toolkit.actionOf(program.icon().menuEntry(app::SettingId::Instant))->trigger();
    EXPECT_TRUE(waitUntil([&] { return instant->isChecked(); })) << "the menu's change is not shown in the window";
    EXPECT_TRUE(settingsHave("Instant=1"));
    ASSERT_TRUE(chooseLanguage("English"));
    EXPECT_TRUE(waitUntil([&] { return shownText(stereo->text()) == "Stereo"; }));
    EXPECT_EQ(window()->windowTitle().toStdString(), "Rondu Settings");
}

// One highlight: clicked by the user it moves, and the buttons work on it;
// redrawn with new items or a new current scheme, or opened again, the list
// highlights the scheme in use. Preview plays the highlighted scheme without
// choosing it; Remove is disabled, and says why, for the current and bundled
// schemes; an import over a scheme of its name asks, and replaces on Yes.
TEST_F(SettingsDesktop, TheHighlightAndTheButtonsFollowOneSelection) {
    fs::create_directories(folder / "sound/Mine");
    for (const char* file : {"letter", "space", "enter", "backspace", "bell"})
        writeTone((folder / "sound/Mine" / (std::string(file) + ".wav")).string(), 900);
    toolkit.actionOf(program.icon().mnuSettings)->trigger();  // lists Mine
    auto* list = find<QListWidget>("Scheme");
    auto* preview = find<QPushButton>("Scheme.0");
    auto* remove = find<QPushButton>("Scheme.2");
    ASSERT_TRUE(list && preview && remove);
    auto highlighted = [&] { return list->currentItem() ? list->currentItem()->text().toStdString() : std::string(); };
    ASSERT_TRUE(waitUntil([&] { return !list->findItems("Mine", Qt::MatchExactly).isEmpty(); }));
    EXPECT_EQ(highlighted(), "IncrediMail");
    EXPECT_EQ(shownText(remove->text()), "删除方案");
    EXPECT_EQ(shownText(find<QPushButton>("QuietIn.1")->text()), "删除程序");

    // Clicked where a person clicks.
    auto click = [&](const char* name) {
        window()->raise();
        window()->activateWindow();
        QListWidgetItem* item = list->findItems(name, Qt::MatchExactly).value(0);
        if (!item) return false;
        list->scrollToItem(item);
        runEventsFor(100);
        const QPoint centre = list->viewport()->mapToGlobal(list->visualItemRect(item).center());
        return xdotool("mousemove --sync " + std::to_string(centre.x()) + " " + std::to_string(centre.y()) +
                       " click 1") &&
               waitUntil([&] { return highlighted() == name; });
    };
    struct Case {
        const char* scheme;
        bool removable;
        const char* tooltip;
    };
    for (const Case& c : {Case{"Typewriter", false, "Rondu 自带的方案不能删除"},
                          Case{"IncrediMail", false, "正在使用的方案不能删除：先选用另一个方案"},
                          Case{"Mine", true, "把选中的方案移到回收站（会先询问）"}}) {
        SCOPED_TRACE(c.scheme);
        ASSERT_TRUE(click(c.scheme)) << "now " << highlighted();
        EXPECT_TRUE(waitUntil([&] { return remove->isEnabled() == c.removable; }));
        EXPECT_EQ(remove->toolTip().toStdString(), c.tooltip);
    }

    // Preview: Mine's sounds, for the preview only.
    const std::string settingsBefore = settings();
    system.commands.clear();
    preview->click();
    auto opened = [&](const std::string& path) {
        for (const std::string& command : system.commands)
            if (command.rfind("open ", 0) == 0 && command.find(path) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(waitUntil([&] { return opened("sound/Mine/backspace.wav"); })) << "the preview did not play Mine";
    EXPECT_FALSE(opened("sound/IncrediMail/"));
    EXPECT_EQ(program.icon().SoundScheme, "sound/IncrediMail/");
    EXPECT_EQ(settings(), settingsBefore);
    runEventsFor(300);
    system.commands.clear();
    ASSERT_TRUE(xdotool("key a"));
    EXPECT_TRUE(waitUntil([&] { return opened("sound/IncrediMail/letter.wav"); })) << "a key after it";
    EXPECT_FALSE(opened("sound/Mine/"));

    // Opened again: the scheme in use.
    window()->hide();
    toolkit.actionOf(program.icon().mnuSettings)->trigger();
    EXPECT_TRUE(waitUntil([&] { return highlighted() == "IncrediMail"; })) << highlighted();
    EXPECT_FALSE(remove->isEnabled());

    // Imported: the new scheme is in use and highlighted.
    ASSERT_TRUE(click("Mine"));
    const fs::path pack = mechvibesFolder("Clicky", 700);
    dropOnWindow({pack});
    ASSERT_TRUE(waitUntil([&] { return settingsHave("Last=sound/Clicky/"); }, 30000)) << message();
    EXPECT_TRUE(waitUntil([&] { return highlighted() == "Clicky"; })) << highlighted();

    // The same pack again: the question, answered Yes where a person would.
    fs::remove(folder / "sound/Clicky/bell.wav");
    std::string asked;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        asked = box->text().toStdString();
        box->button(QMessageBox::Yes)->click();
    });
    answer.start(50);
    ASSERT_TRUE(click("Mine"));
    dropOnWindow({pack});
    EXPECT_TRUE(waitUntil([&] { return imported("Clicky") && fs::exists(folder / "sound/Clicky/bell.wav"); }, 30000))
        << message();
    EXPECT_EQ(asked, "已有同名的声音方案。要替换它吗？ Clicky");
    EXPECT_TRUE(waitUntil([&] { return message().rfind("已导入", 0) == 0; })) << message();
    EXPECT_EQ(highlighted(), "Clicky");
}

// Mouse sounds on: the window says when the scheme in use has none; a
// pack imported (keyboard sounds only) takes the default scheme's, and a
// click plays them.
TEST_F(SettingsDesktop, AnImportedSchemeClicksWithTheDefaultSchemesMouseSounds) {
    writeTone((folder / "sound/IncrediMail/mouse.wav").string(), 3000);
    writeTone((folder / "sound/IncrediMail/mouse-up.wav").string(), 3300);
    auto* mouse = find<QCheckBox>("Mouse");
    ASSERT_TRUE(mouse);
    mouse->click();
    ASSERT_TRUE(waitUntil([&] { return settingsHave("Mouse=1"); })) << settings();
    program.icon().mnuDefault[0].click();  // read again, with its mouse sounds
    EXPECT_EQ(message(), "") << "the scheme in use has mouse sounds";
    program.icon().mnuDefault[1].click();  // Typewriter, without
    EXPECT_TRUE(waitUntil([&] { return !message().empty(); }));
    EXPECT_EQ(message(), "鼠标声音已开启，但这个方案没有鼠标声音，点击不会发声：Typewriter");

    dropOnWindow({mechvibesFolder("Clicky", 700)});
    ASSERT_TRUE(waitUntil([&] { return settingsHave("Last=sound/Clicky/"); }, 30000)) << message();
    auto bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const char* file : {"mouse.wav", "mouse-up.wav"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::exists(folder / "sound/Clicky" / file));
        EXPECT_EQ(bytes(folder / "sound/Clicky" / file), bytes(folder / "sound/IncrediMail" / file));
    }
    EXPECT_EQ(message(), "已导入：Clicky");

    ASSERT_TRUE(xdotool("mousemove 300 500"));  // the bare root window, away from the tray and the window
    system.commands.clear();
    ASSERT_TRUE(xdotool("mousedown 1 sleep 0.4 mouseup 1"));
    EXPECT_TRUE(waitUntil([&] {
        for (const std::string& command : system.commands)
            if (command.rfind("open ", 0) == 0 && command.find("sound/Clicky/mouse.wav") != std::string::npos)
                return true;
        return false;
    })) << "the click did not play the scheme's mouse sounds";
}

}  // namespace
}  // namespace rondu::test
