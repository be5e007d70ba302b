// The settings window's model over the fakes: its rows and values, changes
// in either direction between it and the menu, the hotkey field, the quiet
// programs, removing a scheme, and importing through the scheme tool.
#include <functional>

#include "ProgramFixture.h"
#include "app/SettingsWindow.h"

namespace rondu::test {
namespace {

using platform::fake::file;
using platform::fake::folder;
using ToolOutput = platform::System::ToolOutput;

class SettingsWindowTest : public ProgramTest {
protected:
    app::SettingsWindow& window = program.settings();

    void startWithSchemes() {
        system.listings["sound"] = {folder("IncrediMail"), folder("Typewriter"), folder("Soft Keys"), folder("Mine")};
        start();
        icon.mnuSettings.click();
    }
    const ui::PanelRow& row(const std::string& name) {
        for (const ui::PanelRow& r : window.panel().rows)
            if (r.name == name) return r;
        throw std::runtime_error("no row " + name);
    }
    std::string ini() { return system.files["config/sound.ini"]; }
    bool iniHas(const std::string& line) { return ini().find(line + "\r\n") != std::string::npos; }
};

TEST_F(SettingsWindowTest, TheEntryOpensOneWindowWhoseRowsFollowTheTable) {
    startWithSchemes();
    EXPECT_EQ(toolkit.panel, &window);
    icon.mnuSettings.click();
    EXPECT_EQ(toolkit.panelShows, 2) << "the open window is brought to the front";
    std::vector<std::string> names;
    for (const ui::PanelRow& r : window.panel().rows) names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Scheme", "Instant", "Volume", "Vary", "Device", "Stereo",
                                               "Autostart", "QuietFullscreen", "Mouse", "QuietIn", "QuietCalls",
                                               "Hotkey", "ShowState", "Language"}));
    EXPECT_EQ(row("Scheme").items, (std::vector<std::string>{"IncrediMail", "Typewriter", "Soft Keys", "Mine"}));
    EXPECT_EQ(row("Scheme").value, "IncrediMail");
    EXPECT_EQ(row("Volume").value, "100");
    EXPECT_EQ(row("Hotkey").value, "Ctrl+Shift+F12");
    EXPECT_EQ(row("Language").kind, ui::RowKind::Pick);
    EXPECT_EQ(row("Language").caption, "语言");
    EXPECT_EQ(row("Device").kind, ui::RowKind::Pick);
    EXPECT_EQ(row("Device").caption, "输出设备");
    EXPECT_EQ(row("Vary").caption, "每次按键的音高和响度略有不同") << "says what varies";
}

// Each level row takes its whole range, ends included, and nothing past it
// or that is not a number.
TEST_F(SettingsWindowTest, LevelsTakeTheirWholeRangeAndNothingElse) {
    startWithSchemes();
    struct Case {
        const char* row;
        int lowest, highest;
        const std::vector<int>& calls;
    };
    for (const Case& c : {Case{"Volume", 1, 200, system.volumes}, Case{"Vary", 0, 100, system.variations}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(row(c.row).kind, ui::RowKind::Level);
        EXPECT_EQ(row(c.row).lowest, c.lowest);
        EXPECT_EQ(row(c.row).highest, c.highest);
        for (const int level : {c.highest, c.lowest, 40}) {
            window.change(c.row, std::to_string(level));
            EXPECT_EQ(row(c.row).value, std::to_string(level));
            ASSERT_FALSE(c.calls.empty());
            EXPECT_EQ(c.calls.back(), level) << "the system plays it so from now on";
            EXPECT_TRUE(iniHas(std::string(c.row) + "=" + std::to_string(level)));
        }
        const std::size_t calls = c.calls.size();
        for (const std::string& refused :
             {std::to_string(c.lowest - 1), std::to_string(c.highest + 1), std::string("4O"), std::string(" 40"),
              std::string()})
            window.change(c.row, refused);
        EXPECT_EQ(c.calls.size(), calls);
        EXPECT_EQ(row(c.row).value, "40");
        EXPECT_TRUE(iniHas(std::string(c.row) + "=40"));
    }
}

// The devices are asked of the system each time the window shows, and
// listed after the system's default by their descriptions, which may
// repeat: a pick is read by its place, never by its text.
TEST_F(SettingsWindowTest, TheOutputDeviceIsPickedFromTheDevicesThereWhenTheWindowShows) {
    system.outputDeviceList = {{"sink.speakers", "Speakers"}, {"sink.usb-1", "USB Audio"}};
    startWithSchemes();
    EXPECT_EQ(system.outputDeviceQueries, 1);
    EXPECT_EQ(row("Device").items, (std::vector<std::string>{"系统默认", "Speakers", "USB Audio"}));
    EXPECT_EQ(row("Device").value, "0");

    // A second headset of the same make plugged in while the window is closed.
    system.outputDeviceList.push_back({"sink.usb-2", "USB Audio"});
    EXPECT_EQ(row("Device").items.size(), 3u) << "not asked at a redraw";
    icon.mnuSettings.click();
    EXPECT_EQ(system.outputDeviceQueries, 2);
    EXPECT_EQ(row("Device").items, (std::vector<std::string>{"系统默认", "Speakers", "USB Audio", "USB Audio"}));

    window.change("Device", "3");
    EXPECT_EQ(icon.Device, "sink.usb-2");
    EXPECT_EQ(system.outputDeviceChoices, std::vector<std::string>{"sink.usb-2"});
    EXPECT_TRUE(iniHas("Device=sink.usb-2"));
    EXPECT_EQ(row("Device").value, "3");

    const std::string before = ini();
    for (const char* refused : {"4", "-1", "x", "", "1 "}) window.change("Device", refused);
    EXPECT_EQ(system.outputDeviceChoices.size(), 1u);
    EXPECT_EQ(ini(), before);

    window.change("Device", "0");
    EXPECT_EQ(system.outputDeviceChoices.back(), "") << "the system's default";
    EXPECT_TRUE(iniHas("Device="));
    EXPECT_EQ(row("Device").value, "0");

    window.change("Language", "1");
    EXPECT_EQ(row("Device").items.front(), "System default");
    EXPECT_EQ(row("Device").caption, "Output device");
}

// A device chosen before and unplugged since still shows as the choice, by
// its id, until another is picked.
TEST_F(SettingsWindowTest, AnUnpluggedDeviceStillShowsAsTheChoice) {
    system.files["config/sound.ini"] = "[Typing]\r\nDevice=sink.usb-1\r\n";
    system.outputDeviceList = {{"sink.speakers", "Speakers"}};
    startWithSchemes();
    EXPECT_EQ(row("Device").items, (std::vector<std::string>{"系统默认", "Speakers", "未连接：sink.usb-1"}));
    EXPECT_EQ(row("Device").value, "2");
    window.change("Device", "2");  // chosen again: still that one
    EXPECT_EQ(icon.Device, "sink.usb-1");
    window.change("Language", "1");
    EXPECT_EQ(row("Device").items.back(), "Not connected: sink.usb-1");

    window.change("Device", "1");
    EXPECT_TRUE(iniHas("Device=sink.speakers"));
    EXPECT_EQ(row("Device").items, (std::vector<std::string>{"System default", "Speakers"}));
    EXPECT_EQ(row("Device").value, "1");
}

// Each change applies at once, writes at once and shows on the other side.
// While the window is open (only then) the list follows the system's news
// of devices plugged in and out, without asking at redraws; the chosen one, unplugged,
// shows by its description as it was last there, also after a restart, and
// takes its place again when plugged back in.
TEST_F(SettingsWindowTest, TheDeviceListFollowsDevicesComingAndGoing) {
    system.outputDeviceList = {{"sink.speakers", "Speakers"}};
    startWithSchemes();
    ASSERT_TRUE(system.devicesChanged) << "not followed while the window is open";
    const int redraws = toolkit.panelRedraws;
    system.changeDevices({{"sink.speakers", "Speakers"}, {"sink.usb-1", "USB Audio"}});
    EXPECT_EQ(row("Device").items, (std::vector<std::string>{"系统默认", "Speakers", "USB Audio"}));
    EXPECT_GT(toolkit.panelRedraws, redraws) << "drawn again at the news";
    EXPECT_EQ(system.outputDeviceQueries, 2);
    EXPECT_EQ(ini().find("DeviceName"), std::string::npos) << "nothing chosen, nothing written";

    window.change("Device", "2");
    EXPECT_TRUE(iniHas("Device=sink.usb-1"));
    EXPECT_TRUE(iniHas("DeviceName=USB Audio"));
    system.changeDevices({{"sink.speakers", "Speakers"}});
    EXPECT_EQ(row("Device").items, (std::vector<std::string>{"系统默认", "Speakers", "未连接：USB Audio"}));
    EXPECT_EQ(row("Device").value, "2");
    EXPECT_EQ(icon.Device, "sink.usb-1") << "unplugging chooses nothing else";
    system.changeDevices({{"sink.usb-1", "USB Audio"}, {"sink.speakers", "Speakers"}});
    EXPECT_EQ(row("Device").items, (std::vector<std::string>{"系统默认", "USB Audio", "Speakers"}));
    EXPECT_EQ(row("Device").value, "1") << "back in its place";

    // Renamed by the system while chosen, then missing at the next start.
    system.changeDevices({{"sink.usb-1", "Headset"}});
    EXPECT_TRUE(iniHas("DeviceName=Headset"));
    const std::string settings = ini();
    {
        ui::fake::FakeToolkit laterToolkit;
        platform::fake::FakeSystem later;
        later.files["config/sound.ini"] = settings;
        later.listings["sound"] = {folder("IncrediMail")};
        later.outputDeviceList = {{"sink.speakers", "Speakers"}};
        app::Program restarted(laterToolkit, later);
        restarted.start();
        restarted.icon().mnuSettings.click();
        const auto& rows = restarted.settings().panel().rows;
        const auto device = std::find_if(rows.begin(), rows.end(), [](const ui::PanelRow& r) { return r.name == "Device"; });
        ASSERT_NE(device, rows.end());
        EXPECT_EQ(device->items, (std::vector<std::string>{"系统默认", "Speakers", "未连接：Headset"}));
        EXPECT_EQ(later.files["config/sound.ini"], settings) << "only shown, nothing written";
    }

    // Another choice leaves no name of the old one behind.
    window.change("Device", "0");
    EXPECT_TRUE(iniHas("DeviceName="));
    window.change("Device", "1");
    EXPECT_TRUE(iniHas("DeviceName=Headset"));

    // Not followed while out of sight; asked again as it shows.
    window.hidden();
    EXPECT_FALSE(system.devicesChanged);
    const int queries = system.outputDeviceQueries;
    system.outputDeviceList.push_back({"sink.hdmi", "HDMI"});
    icon.mnuSettings.click();
    EXPECT_TRUE(system.devicesChanged);
    EXPECT_EQ(system.outputDeviceQueries, queries + 1);
    EXPECT_EQ(row("Device").items.back(), "HDMI");

    // Nor once the window's model goes.
    {
        ui::fake::FakeToolkit otherToolkit;
        platform::fake::FakeSystem other;
        {
            app::Program shortLived(otherToolkit, other);
            shortLived.start();
            shortLived.icon().mnuSettings.click();
            EXPECT_TRUE(other.devicesChanged);
        }
        EXPECT_FALSE(other.devicesChanged);
    }
}

TEST_F(SettingsWindowTest, TheMenuAndTheWindowAgreeBothWays) {
    startWithSchemes();
    const int redraws = toolkit.panelRedraws;
    icon.menuEntry(app::SettingId::Stereo).click();
    EXPECT_EQ(row("Stereo").value, "1");
    EXPECT_GT(toolkit.panelRedraws, redraws) << "a menu change is drawn at once";
    window.change("Stereo", "0");
    EXPECT_FALSE(icon.menuEntry(app::SettingId::Stereo).checked());
    EXPECT_TRUE(iniHas("Stereo=0"));

    window.change("Volume", "60");
    EXPECT_EQ(icon.Volume, 60);
    EXPECT_EQ(system.volumes.back(), 60);
    EXPECT_TRUE(iniHas("Volume=60"));
    for (int i = 0; i < icon.mnuVolumeLevel.count(); ++i) EXPECT_FALSE(icon.mnuVolumeLevel[i].checked());
    icon.mnuVolumeLevel[3].click();
    EXPECT_EQ(row("Volume").value, "75");
    window.change("Volume", "0");  // below the range: nothing
    EXPECT_EQ(icon.Volume, 75);

    window.change("Scheme", "Typewriter");
    EXPECT_EQ(icon.SoundScheme, "sound/Typewriter/");
    EXPECT_TRUE(icon.mnuDefault[1].checked());
    EXPECT_FALSE(icon.mnuDefault[0].checked());
    EXPECT_TRUE(iniHas("Last=sound/Typewriter/"));
    icon.mnuDefault[3].click();
    EXPECT_EQ(row("Scheme").value, "Mine");

    window.change("Language", "1");
    EXPECT_EQ(icon.mnuAbout.caption(), "About");
    EXPECT_TRUE(iniHas("Language=en"));
    EXPECT_EQ(row("Language").caption, "Language");
    icon.menuEntry(app::SettingId::Language).children()[2]->click();  // 简体中文
    EXPECT_EQ(row("Language").value, "2");

    window.change("Autostart", "1");
    EXPECT_TRUE(system.loginStart);
    EXPECT_TRUE(icon.menuEntry(app::SettingId::Autostart).checked());
}

TEST_F(SettingsWindowTest, TheHotkeyFieldTakesACombinationAndRefusesAPlainKey) {
    startWithSchemes();
    window.change("Hotkey", "Ctrl+Alt+M");
    EXPECT_EQ(icon.Hotkey, (typing::Hotkey{'M', true, false, true}));
    EXPECT_TRUE(iniHas("Hotkey=Ctrl+Alt+M"));
    EXPECT_EQ(window.panel().message, "");

    const std::string before = ini();
    for (const char* refused : {"M", "Ctrl+Shift", "Ctrl+CapsLock"}) {
        SCOPED_TRACE(refused);
        window.change("Hotkey", refused);
        EXPECT_EQ(icon.Hotkey, (typing::Hotkey{'M', true, false, true}));
        EXPECT_NE(window.panel().message.find(refused), std::string::npos);
    }
    EXPECT_EQ(ini(), before);
    EXPECT_EQ(window.panel().message.rfind("热键需要", 0), std::string::npos) << "a modifier was there";
    window.change("Hotkey", "M");
    EXPECT_EQ(window.panel().message, "热键需要 Ctrl、Shift 或 Alt：M");

    window.act("Hotkey", app::SettingsWindow::kReset, "", "");
    EXPECT_TRUE(icon.Hotkey.isDefault());
    EXPECT_TRUE(iniHas("Hotkey=Ctrl+Shift+F12"));
}

TEST_F(SettingsWindowTest, QuietProgramsAreAddedByNameAndRemoved) {
    system.running = {"firefox", "notepad.exe"};
    startWithSchemes();
    EXPECT_EQ(row("QuietIn").suggestions, system.running);
    window.act("QuietIn", app::SettingsWindow::kAdd, "", " notepad.exe ");
    window.act("QuietIn", app::SettingsWindow::kAdd, "", "firefox");
    window.act("QuietIn", app::SettingsWindow::kAdd, "", "FIREFOX");  // listed already
    window.act("QuietIn", app::SettingsWindow::kAdd, "", "a|b");      // not one name
    EXPECT_EQ(row("QuietIn").items, (std::vector<std::string>{"notepad.exe", "firefox"}));
    EXPECT_TRUE(iniHas("QuietIn=notepad.exe|firefox"));
    window.act("QuietIn", app::SettingsWindow::kRemoveProgram, "notepad.exe", "");
    EXPECT_TRUE(iniHas("QuietIn=firefox"));
    // The menu's entry for the program in front agrees.
    system.foreground = "firefox";
    tray(app::kRightButtonDown);
    EXPECT_TRUE(icon.mnuQuietHere.checked());
}

// The programs offered are the system's (those with a window); a name
// typed that none of them has is taken all the same, with a note.
TEST_F(SettingsWindowTest, AQuietProgramNoneOfTheOfferedHasIsTakenWithANote) {
    system.running = {"firefox", "notepad.exe"};
    startWithSchemes();
    struct Case {
        const char* typed;
        const char* message;  // "" for none
    };
    for (const Case& c : {Case{"firefox", ""}, Case{"NOTEPAD.EXE", ""}, Case{" firefx ", "已添加，但现在没有这个名字的程序开着窗口：firefx"},
                          Case{"firefx", ""} /* listed already: not added again */, Case{"a|b", ""}}) {
        SCOPED_TRACE(c.typed);
        window.act("QuietIn", app::SettingsWindow::kAdd, "", c.typed);
        EXPECT_EQ(window.panel().message, c.message);
    }
    EXPECT_TRUE(iniHas("QuietIn=firefox|NOTEPAD.EXE|firefx"));
    window.change("Language", "1");
    window.act("QuietIn", app::SettingsWindow::kAdd, "", "thunderbird");
    EXPECT_EQ(window.panel().message, "Added, though no program with a window has this name now: thunderbird");
    window.act("QuietIn", app::SettingsWindow::kRemoveProgram, "thunderbird", "");
    EXPECT_EQ(window.panel().message, "") << "removing needs no note";
    EXPECT_TRUE(iniHas("QuietIn=firefox|NOTEPAD.EXE|firefx"));
}

TEST_F(SettingsWindowTest, RemovingAskesFirstAndSparesTheCurrentAndBundledSchemes) {
    startWithSchemes();
    using app::SettingsWindow;
    window.act("Scheme", SettingsWindow::kRemove, "IncrediMail", "");
    EXPECT_NE(window.panel().message.find("IncrediMail"), std::string::npos);
    window.change("Scheme", "Mine");
    window.act("Scheme", SettingsWindow::kRemove, "Mine", "");
    window.act("Scheme", SettingsWindow::kRemove, "Typewriter", "");
    EXPECT_TRUE(toolkit.questions.empty());
    EXPECT_TRUE(system.trashed.empty());

    window.change("Scheme", "IncrediMail");
    toolkit.confirmAnswer = false;
    window.act("Scheme", SettingsWindow::kRemove, "Mine", "");
    EXPECT_EQ(toolkit.questions.size(), 1u);
    EXPECT_TRUE(system.trashed.empty());
    toolkit.confirmAnswer = true;
    window.act("Scheme", SettingsWindow::kRemove, "Mine", "");
    EXPECT_EQ(system.trashed, std::vector<std::string>{"sound/Mine"});

    window.act("Scheme", SettingsWindow::kOpenFolder, "", "");
    ASSERT_FALSE(system.shellCalls.empty());
    EXPECT_EQ(system.shellCalls.back().file, "sound");
}

TEST_F(SettingsWindowTest, AnImportRunsTheToolShowsItsProgressAndChoosesTheNewScheme) {
    startWithSchemes();
    toolkit.packChoice = "/home/me/Downloads/pack.zip";
    window.act("Scheme", app::SettingsWindow::kImport, "", "");
    ASSERT_EQ(system.toolStarts.size(), 1u);
    EXPECT_TRUE(window.panel().running);
    EXPECT_EQ(system.toolStarts[0], (std::vector<std::string>{"import", "--progress", "--reasons", "--sound-dir",
                                                               "sound", "--", "/home/me/Downloads/pack.zip"}));
    system.toolReads.push_back({{"1/4", "3/4"}, {}, false, 0});
    tick();
    EXPECT_EQ(window.panel().done, 3);
    EXPECT_EQ(window.panel().total, 4);
    // A key still sounds while the import runs.
    system.script(platform::VK_A, {kPressedDown});
    tick();
    EXPECT_FALSE(sounds().empty());

    system.listings["sound"].push_back(folder("Clicky"));
    system.toolReads.push_back({{"4/4", "Scheme \"Clicky\" written to sound/Clicky; Rondu lists it"}, {}, true, 0});
    tick();
    EXPECT_FALSE(window.panel().running) << "no progress once it ended";
    EXPECT_EQ(icon.SoundScheme, "sound/Clicky/");
    EXPECT_EQ(row("Scheme").value, "Clicky");
    EXPECT_EQ(icon.currentSchemeName(), "Clicky") << "the submenu lists and checks it";
    EXPECT_TRUE(iniHas("Last=sound/Clicky/"));
    EXPECT_EQ(toolkit.timers.size(), 1u) << "only the keyboard's timer ticks again";
}

TEST_F(SettingsWindowTest, AFailedOrCancelledImportShowsWhyAndChangesNothing) {
    startWithSchemes();
    const std::string before = ini();
    window.drop({"/tmp/bad.zip", "/tmp/next.zip"});
    system.toolReads.push_back({{"1/9"}, {"rondu-scheme: /tmp/bad.zip: holds no sound"}, true, 1});
    tick();
    EXPECT_EQ(window.panel().message, "rondu-scheme: /tmp/bad.zip: holds no sound");
    EXPECT_EQ(icon.SoundScheme, "sound/IncrediMail/");
    ASSERT_EQ(system.toolStarts.size(), 2u) << "the second pack dropped waits its turn";
    EXPECT_EQ(system.toolStarts[1].back(), "/tmp/next.zip");

    window.cancel();
    EXPECT_EQ(system.toolStops, 1);
    EXPECT_EQ(window.panel().message, "导入已取消");
    EXPECT_EQ(toolkit.timers.size(), 1u);
    EXPECT_EQ(ini(), before);

    // One that ended before Cancel was pressed is shown as it ended.
    window.drop({"/tmp/quick.zip"});
    system.listings["sound"].push_back(folder("Quick"));
    system.toolReads.push_back({{"Scheme \"Quick\" written to sound/Quick; Rondu lists it"}, {}, true, 0});
    window.cancel();
    EXPECT_EQ(system.toolStops, 1);
    EXPECT_EQ(icon.SoundScheme, "sound/Quick/");

    // A pack's config.json stands for its folder.
    window.drop({"/home/me/pack/Config.json"});
    EXPECT_EQ(system.toolStarts.back().back(), "/home/me/pack");
    window.cancel();

    system.toolStartProblem = "rondu-scheme not found beside rondu";
    window.drop({"/tmp/pack"});
    EXPECT_EQ(window.panel().message, "无法启动 rondu-scheme：rondu-scheme not found beside rondu");
}

TEST_F(SettingsWindowTest, PreviewPlaysAPhraseOfTheScheme) {
    startWithSchemes();
    window.act("Scheme", app::SettingsWindow::kPreview, "", "");
    for (int i = 0; i < 6; ++i) tick();
    EXPECT_EQ(sounds(), (std::vector<std::string>{"letter.wav", "space.wav", "enter.wav", "backspace.wav"}));
    EXPECT_EQ(toolkit.timers.size(), 1u);
}

// One selection: whatever the user highlighted, the list highlights the
// scheme in use again whenever it is read again (the window reopened, a
// scheme chosen anywhere, one imported or removed), never only part of it.
TEST_F(SettingsWindowTest, TheHighlightGoesBackToTheCurrentSchemeWhenTheListIsReadAgain) {
    startWithSchemes();
    EXPECT_EQ(row("Scheme").selected, "IncrediMail");
    struct Case {
        const char* name;
        std::function<void()> then;
        std::string highlighted;
    };
    const Case cases[] = {
        {"the window reopened", [&] { icon.mnuSettings.click(); }, "IncrediMail"},
        {"another chosen in the menu", [&] { icon.mnuDefault[1].click(); }, "Typewriter"},
        {"another chosen in the window", [&] { window.change("Scheme", "Soft Keys"); }, "Soft Keys"},
        {"the language switched", [&] { window.change("Language", "1"); }, "Mine"},
        {"a name not listed", [&] { toolkit.highlight("Scheme", "Elsewhere"); }, "Mine"},
        {"another row's list", [&] { toolkit.highlight("QuietIn", "firefox"); }, "Mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int redraws = toolkit.panelRedraws;
        toolkit.highlight("Scheme", "Mine");
        ASSERT_EQ(row("Scheme").selected, "Mine");
        EXPECT_GT(toolkit.panelRedraws, redraws) << "drawn again, Remove with it";
        c.then();
        EXPECT_EQ(row("Scheme").selected, c.highlighted);
        EXPECT_EQ(row("Scheme").value, icon.currentSchemeName());
    }

    // An import: the list holds one more, and the new one is in use.
    toolkit.highlight("Scheme", "Mine");
    window.drop({"/tmp/clicky.zip"});
    system.listings["sound"].push_back(folder("Clicky"));
    system.toolReads.push_back({{"Scheme \"Clicky\" written to sound/Clicky; Rondu lists it"}, {}, true, 0});
    tick();
    EXPECT_EQ(row("Scheme").selected, "Clicky");
}

// Remove says what it removes, and is drawn disabled, with the reason as
// its tooltip, while the highlighted scheme is one it would refuse.
TEST_F(SettingsWindowTest, RemoveWorksOnlyOnARemovableSchemeAndSaysWhyNot) {
    startWithSchemes();
    window.change("Scheme", "Typewriter");
    struct Case {
        const char* highlighted;
        bool enabled;
        const char *chinese, *english;
    };
    const Case cases[] = {
        {"Typewriter", false, "正在使用的方案不能删除：先选用另一个方案",
         "The scheme in use cannot be removed: choose another one first"},
        {"IncrediMail", false, "Rondu 自带的方案不能删除", "The schemes that come with Rondu cannot be removed"},
        {"Soft Keys", false, "Rondu 自带的方案不能删除", "The schemes that come with Rondu cannot be removed"},
        {"Mine", true, "把选中的方案移到回收站（会先询问）", "Moves the highlighted scheme to the trash, after asking"},
    };
    for (const char* language : {"0", "1"}) {
        window.change("Language", language);
        const bool english = std::string(language) == "1";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.highlighted) + (english ? " in English" : ""));
            toolkit.highlight("Scheme", c.highlighted);
            const ui::PanelAction remove = row("Scheme").actions.at(app::SettingsWindow::kRemove);
            EXPECT_EQ(remove.caption, english ? "Remove scheme" : "删除方案");
            EXPECT_EQ(remove.enabled, c.enabled);
            EXPECT_EQ(remove.tooltip, english ? c.english : c.chinese);
        }
        EXPECT_EQ(row("QuietIn").actions.at(app::SettingsWindow::kRemoveProgram).caption,
                  english ? "Remove program" : "删除程序");
        // A copy: row() draws the panel anew.
        const ui::Panel drawn = window.panel();
        for (const ui::PanelRow& r : drawn.rows)
            for (std::size_t k = 0; k < r.actions.size(); ++k)
                if (r.name != "Scheme" || k != app::SettingsWindow::kRemove)
                    EXPECT_TRUE(r.actions[k].enabled) << r.name << " " << r.actions[k].caption;
    }

    // Removed: the list is read again and highlights the one in use.
    toolkit.highlight("Scheme", "Mine");
    window.act("Scheme", app::SettingsWindow::kRemove, "Mine", "");
    ASSERT_EQ(system.trashed, std::vector<std::string>{"sound/Mine"});
    EXPECT_EQ(row("Scheme").selected, "Typewriter");
    EXPECT_FALSE(row("Scheme").actions[app::SettingsWindow::kRemove].enabled);
}

// Preview plays the highlighted scheme's files for the preview alone: a
// key typed meanwhile, and after it, plays the scheme in use, which stays
// chosen and written as it was.
TEST_F(SettingsWindowTest, PreviewPlaysTheHighlightedSchemeAndLeavesTheCurrentOne) {
    // Mine is an extended scheme, whose files are read when it is chosen.
    system.listings["sound/Mine"] = {file("letter.wav"), file("space.wav"), file("enter.wav"),
                                     file("backspace.wav"), file("letter-up.wav")};
    startWithSchemes();
    const std::string before = ini();
    toolkit.highlight("Scheme", "Mine");
    window.act("Scheme", app::SettingsWindow::kPreview, "Mine", "");
    tick();
    system.script(platform::VK_A, {kPressedDown});
    tick();
    for (int i = 0; i < 6; ++i) tick();
    std::vector<std::string> previewed, typed;
    for (const std::string& command : system.commands) {
        if (command.rfind("open ", 0) != 0 || command.find("KeyLoad") != std::string::npos) continue;
        const auto end = command.find(" type WAVEAudio");
        const auto slash = command.find_last_of('/', end);
        const bool mine = command.find("sound/Mine/") != std::string::npos;
        (mine ? previewed : typed).push_back(command.substr(slash + 1, end - slash - 1));
    }
    EXPECT_EQ(previewed, (std::vector<std::string>{"letter.wav", "space.wav", "enter.wav", "backspace.wav",
                                                   "letter-up.wav"}));
    ASSERT_EQ(typed.size(), 1u) << "the key typed during the preview";
    EXPECT_NE(std::find(system.commands.begin(), system.commands.end(),
                        "open sound/IncrediMail/letter.wav type WAVEAudio alias MyWav"),
              system.commands.end());
    EXPECT_EQ(icon.SoundScheme, "sound/IncrediMail/");
    EXPECT_EQ(ini(), before);
    EXPECT_EQ(row("Scheme").value, "IncrediMail");

    forget();
    system.script(platform::VK_A, {kPressedDown});
    tick();
    EXPECT_EQ(system.commands.at(1), "open sound/IncrediMail/letter.wav type WAVEAudio alias MyWav")
        << "after the preview, keys play the scheme in use";
}

// The tool names its reason on a line of its own; the window says it in
// its language, and shows the tool's own line for a reason it does not know.
TEST_F(SettingsWindowTest, TheToolsRefusalsShowInTheWindowsLanguage) {
    startWithSchemes();
    struct Case {
        const char* reason;
        const char *chinese, *english;
    };
    const Case cases[] = {
        {"not-a-pack", "不是能导入的声音包：/tmp/p.zip", "Not a sound pack Rondu can import: /tmp/p.zip"},
        {"audio", "声音包里有无法读取的声音文件：/tmp/p.zip", "The pack holds a sound file that cannot be read: /tmp/p.zip"},
        {"too-large", "声音包太大，无法导入：/tmp/p.zip", "The pack is too large to import: /tmp/p.zip"},
        {"bad-pack", "声音包有错误，无法导入：/tmp/p.zip", "The pack has a fault and cannot be imported: /tmp/p.zip"},
        {"sound-folder", "无法写入 sound 文件夹：/tmp/p.zip", "Could not write to the sound folder: /tmp/p.zip"},
        {"a-newer-reason", "rondu-scheme: /tmp/p.zip: something new", "rondu-scheme: /tmp/p.zip: something new"},
    };
    for (const char* language : {"0", "1"}) {
        window.change("Language", language);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.reason);
            window.drop({"/tmp/p.zip"});
            system.toolReads.push_back(
                {{"1/2"}, {"rondu-scheme: /tmp/p.zip: something new", std::string("reason: ") + c.reason}, true, 1});
            tick();
            EXPECT_EQ(window.panel().message, std::string(language) == "1" ? c.english : c.chinese);
        }
    }
    EXPECT_TRUE(toolkit.questions.empty());
    EXPECT_EQ(icon.SoundScheme, "sound/IncrediMail/");
}

// A scheme of the pack's name exists: the window asks, and replaces it on
// Yes by running the tool again with --force.
TEST_F(SettingsWindowTest, AnImportOverAnExistingSchemeAsksAndReplacesOnYes) {
    startWithSchemes();
    const ToolOutput exists{{"1/3", "3/3"},
                            {"rondu-scheme: sound/Mine: a scheme of that name exists (--force replaces it)",
                             "reason: exists Mine"},
                            true,
                            1};
    toolkit.confirmAnswer = false;
    window.drop({"/tmp/mine.zip"});
    system.toolReads.push_back(exists);
    tick();
    ASSERT_EQ(toolkit.questions, std::vector<std::string>{"已有同名的声音方案。要替换它吗？ Mine"});
    EXPECT_EQ(window.panel().message, "未导入，已有同名方案：Mine");
    EXPECT_EQ(system.toolStarts.size(), 1u);
    EXPECT_FALSE(window.panel().running);

    toolkit.confirmAnswer = true;
    window.drop({"/tmp/mine.zip"});
    system.toolReads.push_back(exists);
    tick();
    ASSERT_EQ(system.toolStarts.size(), 3u);
    EXPECT_EQ(system.toolStarts[2], (std::vector<std::string>{"import", "--progress", "--reasons", "--sound-dir",
                                                               "sound", "--force", "--", "/tmp/mine.zip"}));
    EXPECT_TRUE(window.panel().running);
    system.toolReads.push_back({{"Scheme \"Mine\" written to sound/Mine; Rondu lists it"}, {}, true, 0});
    tick();
    EXPECT_EQ(window.panel().message, "已导入：Mine");
    EXPECT_EQ(icon.SoundScheme, "sound/Mine/");

    // Cancelled as it ended so: nothing asked, nothing run again.
    window.change("Language", "1");
    window.drop({"/tmp/mine.zip"});
    system.toolReads.push_back(exists);
    window.cancel();
    EXPECT_EQ(toolkit.questions.size(), 2u);
    EXPECT_EQ(system.toolStarts.size(), 4u);
    EXPECT_EQ(window.panel().message, "Not imported, a scheme of that name exists: Mine");
}

// With mouse sounds on, a scheme without any is silent for clicks: the
// window says so, and only then.
TEST_F(SettingsWindowTest, TheWindowSaysWhenTheCurrentSchemeHasNoMouseSounds) {
    system.listings["sound/IncrediMail"] = {file("letter.wav"), file("mouse.wav"), file("mouse-up.wav")};
    system.listings["sound/Soft Keys/keys"] = {file("LBUTTON.wav")};
    startWithSchemes();
    const std::string note = "鼠标声音已开启，但这个方案没有鼠标声音，点击不会发声：";
    struct Case {
        const char* scheme;
        const char* mouse;
        std::string message;
    };
    const Case cases[] = {
        {"Mine", "1", note + "Mine"},
        {"Mine", "0", ""},
        {"IncrediMail", "1", ""},
        {"Soft Keys", "1", ""},
        {"Typewriter", "1", note + "Typewriter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + " Mouse=" + c.mouse);
        window.change("Scheme", c.scheme);
        window.change("Mouse", c.mouse);
        EXPECT_EQ(window.panel().message, c.message);
    }
    window.change("Language", "1");
    EXPECT_EQ(window.panel().message, "Mouse sounds are on, but this scheme has none, so clicks stay silent: Typewriter");
    window.change("Hotkey", "M");
    EXPECT_EQ(window.panel().message.rfind("A hotkey needs", 0), 0u) << "a message of its own comes first";
}

}  // namespace
}  // namespace rondu::test
