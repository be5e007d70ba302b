// The settings window on the real desktop: opened from the menu, packs
// dropped onto it imported by the real rondu-scheme (a Mechvibes folder and
// a zip; a failure and a cancel leave the sound folder as it was), the
// hotkey field given keys through the X server, the variation moved and an
// output device plugged in (listed when the window shows again) picked with
// the keyboard, and the window and the menu agreeing in both directions.
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QUrl>
#include <fstream>

#include "tests/linux/audio/ServerClients.h"
#include "tests/linux/desktop/DesktopHarness.h"
#include "tests/linux/packs/PackFixtures.h"
#include "ui/qt/PanelWindow.h"

namespace rondu::test {
namespace {

namespace fs = std::filesystem;

class SettingsDesktop : public DesktopTest {
protected:
    SettingsDesktop() {
        QAction* entry = toolkit.actionOf(program.icon().mnuSettings);
        if (entry) entry->trigger();
    }
    ui::qt::PanelWindow* window() { return toolkit.panelWindow(); }
    template <typename Widget>
    Widget* find(const char* name) {
        return window() ? window()->findChild<Widget*>(name) : nullptr;
    }
    // Shows the page that holds widget, as a click on its tab would.
    void reveal(QWidget* widget) {
        auto* pages = find<QTabWidget>("Pages");
        if (!pages || !widget) return;
        for (int p = 0; p < pages->count(); ++p)
            if (pages->widget(p)->isAncestorOf(widget)) pages->setCurrentIndex(p);
    }
    std::string message() {
        auto* label = find<QLabel>("Message");
        return label && label->isVisible() ? label->text().toStdString() : std::string();
    }
    std::string settings() {
        std::ifstream in(folder / "config/sound.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool settingsHave(const std::string& line) { return settings().find(line + "\r\n") != std::string::npos; }
    // Dropped as a file manager drops them: a list of file addresses.
    void dropOnWindow(const std::vector<fs::path>& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const fs::path& path : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path.string())));
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &drop);
    }
    // A Mechvibes pack: one file per key, the five keys a scheme needs.
    fs::path mechvibesFolder(const std::string& name, double hertz) {
        const fs::path pack = folder.parent_path() / (folder.filename().string() + "-" + name);
        fs::create_directories(pack);
        std::string defines;
        for (const char* code : {"30", "57", "28", "14", "15"}) {
            writeTone((pack / (std::string("key") + code + ".wav")).string(), hertz += 100);
            defines += std::string(defines.empty() ? "" : ", ") + "\"" + code + "\": \"key" + code + ".wav\"";
        }
        std::ofstream(pack / "config.json") << R"({"id": "x", "name": ")" << name
                                            << R"(", "key_define_type": "multi", "defines": {)" << defines << "}}";
        created_.push_back(pack);
        return pack;
    }
    std::vector<std::string> soundFolder() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / "sound")) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool imported(const std::string& scheme) { return fs::exists(folder / "sound" / scheme / "letter.wav"); }
    ~SettingsDesktop() override {
        for (const fs::path& path : created_) fs::remove_all(path);
    }
    std::vector<fs::path> created_;
};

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
    ASSERT_TRUE(waitUntil([&] { return message().rfind("rondu-scheme: ", 0) == 0; }, 30000)) << message();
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
    LoadedSink sink("rondu_desktop_out_" + std::to_string(::getpid()));
    ASSERT_TRUE(sink.loaded());
    const std::string& name = sink.name();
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
    ASSERT_TRUE(waitUntil([&] { return program.icon().mnuStereo.checked(); })) << "the click did not reach the menu";
    EXPECT_TRUE(toolkit.actionOf(program.icon().mnuStereo)->isChecked());
    EXPECT_TRUE(settingsHave("Stereo=1"));

    toolkit.actionOf(program.icon().mnuInstant)->trigger();
    EXPECT_TRUE(waitUntil([&] { return instant->isChecked(); })) << "the menu's change is not shown in the window";
    EXPECT_TRUE(settingsHave("Instant=1"));
    toolkit.actionOf(program.icon().mnuLanguage)->trigger();
    EXPECT_TRUE(waitUntil([&] { return shownText(stereo->text()) == "Stereo"; }));
    EXPECT_EQ(window()->windowTitle().toStdString(), "Rondu Settings");
}

}  // namespace
}  // namespace rondu::test
