// The settings window's layout and keyboard on the real desktop: it fits a
// laptop's screen, shrinks with its pages scrolling and keeps still for a
// message; access keys, tooltips, disabled buttons, the full-level mark and
// the key field; Qt's file picker in the window's language, opening where
// the last pack came from; only importable drops, as copies. (Every page
// whole in every language: LanguagesDesktopTest.)
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <cctype>
#include <map>

#include "tests/linux/desktop/SettingsDesktop.h"
#include "ui/AccessKeys.h"

namespace rondu::test {
namespace {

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
    void select(const std::string&, const std::string&) override {}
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

    ASSERT_TRUE(chooseLanguage("English"));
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

}  // namespace
}  // namespace rondu::test
