// The settings window on the real desktop: opened from the menu, packs
// dropped onto it imported by the real rondu-scheme (a Mechvibes folder and
// a zip; a failure and a cancel leave the sound folder as it was), the
// hotkey field given keys through the X server, the variation moved and an
// output device plugged in (listed when the window shows again) picked with
// the keyboard, and the window and the menu agreeing in both directions.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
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
#include <map>

#include "tests/linux/audio/ServerClients.h"
#include "tests/linux/desktop/DesktopHarness.h"
#include "tests/linux/packs/PackFixtures.h"
#include "ui/AccessKeys.h"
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

// Where each control stands in the window, for what must not move.
std::map<QWidget*, QRect> placesIn(QWidget* window) {
    std::map<QWidget*, QRect> places;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->isVisible() && widget->objectName() != "Message")
            places[widget] = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return places;
}

TEST_F(SettingsDesktop, TheWindowFitsALaptopScreenShrinksWithScrollingAndKeepsStillForAMessage) {
    ASSERT_TRUE(window() && window()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return window()->windowHandle() && window()->windowHandle()->isExposed(); }));
    const int most = ui::qt::PanelWindow::kMostHeight * window()->logicalDpiY() / 96;
    EXPECT_LE(window()->height(), most);
    const QRect screen = window()->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window()->frameGeometry())) << "off the screen";

    // A message comes and goes without moving a control.
    auto* field = find<ui::qt::HotkeyField>("Hotkey");
    ASSERT_TRUE(field);
    reveal(field);
    window()->activateWindow();
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
    runEventsFor(100);
    const auto before = placesIn(window());
    const QSize size = window()->size();
    ASSERT_TRUE(xdotool("key m"));
    ASSERT_TRUE(waitUntil([&] { return !message().empty(); })) << "no message for a plain key";
    runEventsFor(100);
    EXPECT_EQ(window()->size(), size);
    EXPECT_EQ(placesIn(window()), before) << "a control moved when the message came";

    // Made small, the page scrolls, and what it holds is still there.
    auto* pages = find<QTabWidget>("Pages");
    ASSERT_TRUE(pages);
    pages->setCurrentIndex(0);
    window()->resize(window()->minimumSizeHint().width(), 260);
    ASSERT_TRUE(waitUntil([&] { return window()->height() <= 260; })) << window()->height();
    auto* page = qobject_cast<QScrollArea*>(pages->currentWidget());
    ASSERT_TRUE(page);
    EXPECT_GT(page->verticalScrollBar()->maximum(), 0) << "nothing scrolls";
    auto* last = find<QPushButton>("Scheme.3");
    ASSERT_TRUE(last);
    page->ensureWidgetVisible(last);
    runEventsFor(50);
    const QRect shownPart(page->viewport()->mapTo(window(), QPoint(0, 0)), page->viewport()->size());
    EXPECT_TRUE(shownPart.contains(QRect(last->mapTo(window(), QPoint(0, 0)), last->size())))
        << "the last button cannot be scrolled to";
}

// The model's access keys on every control and tab; tooltips on every row
// and button; Alt and the key reaches the control.
TEST_F(SettingsDesktop, EveryControlShowsItsAccessKeyAndTooltipAndAltReachesIt) {
    auto* pages = find<QTabWidget>("Pages");
    ASSERT_TRUE(pages);
    const ui::Panel& panel = program.settings().panel();
    ASSERT_EQ(pages->count(), static_cast<int>(panel.pages.size()));
    for (int p = 0; p < pages->count(); ++p) EXPECT_TRUE(pages->tabText(p).contains('&')) << p;
    for (const ui::PanelRow& row : panel.rows) {
        auto* control = find<QWidget>(row.name.c_str());
        ASSERT_TRUE(control) << row.name;
        auto* check = qobject_cast<QCheckBox*>(control);
        auto* box = check ? nullptr : qobject_cast<QGroupBox*>(control->parentWidget());
        ASSERT_TRUE(check || box) << row.name << " has no caption of its own";
        const QString caption = check ? check->text() : box->title();
        EXPECT_EQ(caption.toStdString(), ui::withAccessKey(row.caption, row.accessKey));
        EXPECT_TRUE(caption.contains('&')) << row.name;
        EXPECT_EQ(control->toolTip().toStdString(), row.tooltip) << row.name;
        EXPECT_FALSE(control->toolTip().isEmpty()) << row.name;
        for (std::size_t a = 0; a < row.actions.size(); ++a) {
            auto* button = find<QPushButton>((row.name + "." + std::to_string(a)).c_str());
            ASSERT_TRUE(button) << row.name << " " << a;
            EXPECT_TRUE(button->text().contains('&')) << button->text().toStdString();
            EXPECT_EQ(button->toolTip().toStdString(), row.actions[a].tooltip);
            EXPECT_EQ(button->isEnabled(), row.actions[a].enabled);
        }
    }
    auto* volume = find<ui::qt::MarkedSlider>("Volume");
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->marks(), std::vector<int>{100});
    auto* level = volume->parentWidget()->findChild<QLabel*>();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->text().toStdString(), "100 %");

    // Alt and a page's key shows that page; Alt and a switch's key flips it.
    window()->raise();
    window()->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return window()->isActiveWindow(); }));
    auto keyOf = [](char key) { return std::string(1, static_cast<char>(std::tolower(key))); };
    const ui::PanelRow* stereo = nullptr;
    for (const ui::PanelRow& row : panel.rows)
        if (row.name == "Stereo") stereo = &row;
    ASSERT_TRUE(stereo);
    int soundPage = -1;
    for (std::size_t p = 0; p < panel.pages.size(); ++p)
        if (panel.pages[p].caption == stereo->page) soundPage = static_cast<int>(p);
    ASSERT_GE(soundPage, 0);
    ASSERT_TRUE(xdotool("key alt+" + keyOf(panel.pages[soundPage].accessKey)));
    ASSERT_TRUE(waitUntil([&] { return pages->currentIndex() == soundPage; })) << "Alt did not show the page";
    ASSERT_TRUE(xdotool("key alt+" + keyOf(stereo->accessKey)));
    EXPECT_TRUE(waitUntil([&] { return settingsHave("Stereo=1"); })) << "Alt did not flip the switch";
    const ui::PanelRow& volumeRow = *std::find_if(panel.rows.begin(), panel.rows.end(),
                                                  [](const ui::PanelRow& r) { return r.name == "Volume"; });
    ASSERT_TRUE(xdotool("key alt+" + keyOf(volumeRow.accessKey)));
    EXPECT_TRUE(waitUntil([&] { return volume->hasFocus(); })) << "Alt did not reach the volume";
}

// A model of its own, for what the program's does not show yet.
class StillModel : public ui::PanelModel {
public:
    ui::Panel shown;
    const ui::Panel& panel() override { return shown; }
    void change(const std::string&, const std::string&) override {}
    void act(const std::string&, int, const std::string&, const std::string&) override {}
    void drop(const std::vector<std::string>&) override {}
    void cancel() override {}
};

TEST(SettingsControls, ButtonsTheModelDisablesAreDisabledAndTheKeyFieldWaitsWithItsPlaceholder) {
    StillModel model;
    ui::PanelRow scheme{.name = "Scheme", .kind = ui::RowKind::Choice, .caption = "Scheme", .value = "A"};
    scheme.items = {"A", "B"};
    scheme.actions = {{.caption = "Remove scheme", .accessKey = 'R', .enabled = false, .tooltip = "The current one"}};
    ui::PanelRow hotkey{.name = "Hotkey", .kind = ui::RowKind::KeyCombination, .caption = "Mute hotkey", .value = ""};
    hotkey.placeholder = "Press a key combination…";
    model.shown.rows = {scheme, hotkey};
    ui::qt::PanelWindow window(model);
    window.show();
    auto* remove = window.findChild<QPushButton*>("Scheme.0");
    ASSERT_TRUE(remove);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(remove->toolTip().toStdString(), "The current one");
    auto* field = window.findChild<ui::qt::HotkeyField*>("Hotkey");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->placeholderText().toStdString(), "Press a key combination…");
    EXPECT_TRUE(field->text().isEmpty());

    model.shown.rows[0].actions[0].enabled = true;
    model.shown.rows[1].value = "Ctrl+Shift+F12";
    window.refresh();
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_EQ(field->text().toStdString(), "Ctrl+Shift+F12");
    // With the focus it waits for a combination: the value makes way for what to do.
    window.activateWindow();
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
    EXPECT_TRUE(field->waiting());
    EXPECT_TRUE(field->text().isEmpty());
    remove->setFocus();
    ASSERT_TRUE(waitUntil([&] { return !field->hasFocus(); }));
    EXPECT_EQ(field->text().toStdString(), "Ctrl+Shift+F12") << "the value back once it stops waiting";
}

// A mark is drawn under the slider at its value: the pixels there differ
// from those beside it.
TEST(SettingsControls, TheVolumeSliderMarksFullLevel) {
    ui::qt::MarkedSlider slider;
    slider.setRange(1, 200);
    slider.setValue(200);  // the handle out of the way
    slider.resize(300, slider.sizeHint().height());
    const QImage unmarked = slider.grab().toImage();
    slider.setMarks({100});
    slider.resize(300, slider.sizeHint().height());
    EXPECT_GT(slider.sizeHint().height(), unmarked.height()) << "no room for the mark";
    const QImage marked = slider.grab().toImage();
    const int x = slider.markX(100);
    EXPECT_NEAR(x, 150, 8);
    auto column = [&](int at) {
        std::vector<QRgb> pixels;
        for (int y = marked.height() - 5; y < marked.height(); ++y) pixels.push_back(marked.pixel(at, y));
        return pixels;
    };
    EXPECT_NE(column(x), column(x + 20)) << "nothing drawn at 100";
}

// Qt's own file dialog speaks the window's language, and opens where the
// last pack came from.
TEST_F(SettingsDesktop, TheFilePickerSpeaksTheWindowsLanguageAndOpensWhereTheLastPackCameFrom) {
    const fs::path pack = mechvibesFolder("Picked", 900);
    // A program ended by an earlier test in this process left Qt told to
    // quit, which a dialog's own loop obeys at once; the application's loop
    // run once clears that.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    struct Seen {
        std::string cancel;
        std::string folder;
    };
    // Runs the picker that Import opens, reads it, then picks file or cancels.
    auto pick = [&](const std::string& file) {
        Seen seen;
        int ticks = 0;
        QTimer watch;
        watch.setInterval(50);
        // Read once; then, until it closes, the file typed in and taken.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            if (seen.folder.empty()) {
                auto* buttons = dialog->findChild<QDialogButtonBox*>();
                if (buttons && buttons->button(QDialogButtonBox::Cancel))
                    seen.cancel = shownText(buttons->button(QDialogButtonBox::Cancel)->text());
                seen.folder = dialog->directory().absolutePath().toStdString();
            }
            // Never left open: a picker that does not take the file fails the test, not hangs it.
            if (file.empty() || ++ticks > 200) return dialog->reject();
            if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(QString::fromStdString(file));
            static_cast<QDialog*>(dialog)->accept();
        });
        watch.start();
        auto* import = find<QPushButton>("Scheme.1");
        if (import) import->click();
        return seen;
    };
    const Seen first = pick((pack / "config.json").string());
    EXPECT_EQ(first.cancel, "取消");
    EXPECT_EQ(first.folder, QDir::homePath().toStdString());
    ASSERT_TRUE(waitUntil([&] { return imported("Picked"); }, 30000)) << message();

    toolkit.actionOf(program.icon().mnuLanguage)->trigger();
    ASSERT_TRUE(waitUntil([&] { return window()->windowTitle() == "Rondu Settings"; }));
    const Seen second = pick("");
    EXPECT_EQ(second.cancel, "Cancel");
    EXPECT_EQ(second.folder, pack.parent_path().string()) << "not where the pack came from";
}

// Only what can be imported may be dropped, and as a copy, never a move.
TEST_F(SettingsDesktop, OnlyFoldersZipsAndPackConfigurationsMayBeDroppedAndAsCopies) {
    const fs::path pack = mechvibesFolder("Dragged", 800);
    const fs::path readme = pack / "README.md";
    const fs::path zip = pack / "Pack.ZIP";
    const fs::path configText = pack / "config.txt";
    for (const fs::path& file : {readme, zip, configText}) std::ofstream(file) << "x";
    struct Case {
        std::vector<fs::path> paths;
        bool accepted;
    } cases[] = {
        {{readme}, false},
        {{pack / "missing.zip"}, false},
        {{pack}, true},
        {{zip}, true},
        {{pack / "config.json"}, true},
        {{configText}, true},
        {{readme, pack}, true},
    };
    for (const Case& c : cases) {
        QMimeData data;
        QList<QUrl> urls;
        for (const fs::path& path : c.paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path.string())));
        data.setUrls(urls);
        // A file manager proposes a move, and would take a copy.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setDropAction(Qt::MoveAction);
        enter.ignore();
        QCoreApplication::sendEvent(window(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted) << c.paths.back();
        if (c.accepted) EXPECT_EQ(enter.dropAction(), Qt::CopyAction) << c.paths.back();
    }
}

// Every page in both languages at the first size: nothing cut, nothing over
// another. With RONDU_SCREENSHOTS set, the screen is kept there as PNGs.
TEST_F(SettingsDesktop, EveryPageShowsWholeInBothLanguages) {
    auto* pages = find<QTabWidget>("Pages");
    ASSERT_TRUE(pages);
    window()->raise();
    const char* shots = std::getenv("RONDU_SCREENSHOTS");
    for (const std::string language : {"zh", "en"}) {
        for (int p = 0; p < pages->count(); ++p) {
            pages->setCurrentIndex(p);
            runEventsFor(150);
            const auto* page = qobject_cast<QScrollArea*>(pages->currentWidget());
            ASSERT_TRUE(page);
            EXPECT_EQ(page->verticalScrollBar()->maximum(), 0) << language << " page " << p << " needs scrolling";
            EXPECT_EQ(page->horizontalScrollBar()->maximum(), 0) << language << " page " << p;
            std::vector<QWidget*> controls;
            for (QWidget* w : page->widget()->findChildren<QWidget*>()) {
                if (!w->isVisible()) continue;
                const bool leaf = qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSlider*>(w) ||
                                  qobject_cast<QListWidget*>(w) || qobject_cast<QComboBox*>(w) ||
                                  qobject_cast<QLineEdit*>(w) || qobject_cast<QLabel*>(w);
                if (leaf && !qobject_cast<QAbstractSlider*>(w->parentWidget()) &&
                    !qobject_cast<QComboBox*>(w->parentWidget()) && !qobject_cast<QScrollBar*>(w))
                    controls.push_back(w);
            }
            ASSERT_FALSE(controls.empty());
            for (std::size_t i = 0; i < controls.size(); ++i) {
                QWidget* a = controls[i];
                const QRect ra(a->mapTo(window(), QPoint(0, 0)), a->size());
                if (qobject_cast<QAbstractButton*>(a) || qobject_cast<QLabel*>(a))
                    EXPECT_GE(a->width(), a->minimumSizeHint().width()) << language << " cut: " << a->objectName().toStdString();
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    QWidget* b = controls[j];
                    const QRect rb(b->mapTo(window(), QPoint(0, 0)), b->size());
                    EXPECT_FALSE(ra.intersects(rb)) << language << " " << a->objectName().toStdString() << " over "
                                                    << b->objectName().toStdString();
                }
            }
            if (shots) {
                const QString name = QString("%1/qt-%2-%3.png").arg(shots).arg(QString::fromStdString(language)).arg(p);
                window()->screen()->grabWindow(0).save(name);
            }
        }
        const QString title = window()->windowTitle();
        toolkit.actionOf(program.icon().mnuLanguage)->trigger();
        ASSERT_TRUE(waitUntil([&] { return window()->windowTitle() != title; })) << "the language did not change";
    }
}

}  // namespace
}  // namespace rondu::test
