// Every language on the real desktop, measured with Qt's own fonts and
// style: each caption of the settings window shows whole in its control (a
// check box's text beside its box, a button's inside its bevel, a row's
// title on its frame, a tab's on its tab, a drop-down's items in the closed
// box), every page at the first size without scrolling and nothing over
// another, the window on a laptop's screen, the tray menu not wider than a
// third of that screen, and the About window's texts inside it, from the
// right where the language is written right to left. With RONDU_SCREENSHOTS
// set, each page and the About window are kept there as PNGs.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <sstream>

#include "app/Languages.h"
#include "tests/linux/desktop/SettingsDesktop.h"

namespace rondu::test {
namespace {

// The widest the tray menu may be at 96 dpi: a third of a 1366 px screen and a bit.
constexpr int kWidestMenu = 480;
constexpr int kLaptopWidth = 1366;

// A caption too wide for its room, as a failure names it.
struct Cut {
    std::string control;
    std::string caption;
    int needs = 0;
    int has = 0;
};

std::string describe(const std::string& language, const Cut& cut) {
    std::ostringstream out;
    out << language << ": " << cut.control << " \"" << cut.caption << "\" needs " << cut.needs << " px, has "
        << cut.has;
    return out.str();
}

int textWidth(const QFontMetrics& metrics, const QString& text) {
    return metrics.size(Qt::TextShowMnemonic, text).width();
}

// A control by its name, or one without by the row it stands in ("Volume's").
std::string name(const QWidget* widget) {
    if (!widget->objectName().isEmpty()) return widget->objectName().toStdString();
    if (const QWidget* box = widget->parentWidget())
        for (const QWidget* sibling : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!sibling->objectName().isEmpty()) return sibling->objectName().toStdString() + "'s";
    return "(unnamed)";
}

// The width a button's style leaves its text: inside the bevel, beside the box.
int textRoom(QAbstractButton* button, QStyle::SubElement contents) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(contents, &option, button).width();
}

// Measures every caption a page of the settings window shows; the cut ones.
// What the page's view does not show of a control is cut too.
std::vector<Cut> cutsOn(const QScrollArea* page) {
    std::vector<Cut> cuts;
    QWidget* widget = nullptr;
    auto measure = [&](const std::string& control, const QString& caption, int needs, int has) {
        const QWidget* view = page->viewport();
        const int hidden =
            widget->width() - QRect(widget->mapTo(view, QPoint(0, 0)), widget->size()).intersected(view->rect()).width();
        if (needs > has - hidden) cuts.push_back({control, shownText(caption), needs, has - hidden});
    };
    for (QWidget* each : page->widget()->findChildren<QWidget*>()) {
        widget = each;
        if (!widget->isVisible()) continue;
        QStyle* style = widget->style();
        if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            measure("check box " + name(check), check->text(), textWidth(check->fontMetrics(), check->text()),
                    textRoom(check, QStyle::SE_CheckBoxContents));
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            measure("button " + name(button), button->text(), textWidth(button->fontMetrics(), button->text()),
                    textRoom(button, QStyle::SE_PushButtonContents));
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.textAlignment = box->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            option.lineWidth = 1;
            // The style sizes the title's place to the text, in the font it
            // draws it with: the place must lie on the frame, whole.
            const QRect title = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            const QRect shown = title.intersected(box->rect());
            measure("row " + name(box->findChildren<QWidget*>().value(0, box)), box->title(), std::max(title.width(), textWidth(box->fontMetrics(), box->title())),
                    shown.width());
        } else if (auto* pick = qobject_cast<QComboBox*>(widget); pick && !pick->isEditable()) {
            QStyleOptionComboBox option;
            option.initFrom(pick);
            option.editable = false;
            option.frame = pick->hasFrame();
            option.subControls = QStyle::SC_All;
            // Qt draws the chosen item's text a pixel in from each side of the field.
            const int room =
                style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, pick).width() - 2;
            for (int i = 0; i < pick->count(); ++i)
                measure("drop-down " + name(pick) + " item " + std::to_string(i + 1), pick->itemText(i),
                        pick->fontMetrics().horizontalAdvance(pick->itemText(i)), room);
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap()) {
            measure("label " + name(label), label->text(), textWidth(label->fontMetrics(), label->text()),
                    label->contentsRect().width());
        }
    }
    return cuts;
}

std::vector<Cut> cutTabs(QTabBar* tabs) {
    std::vector<Cut> cuts;
    const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
    for (int t = 0; t < tabs->count(); ++t) {
        const QRect tab = tabs->tabRect(t);
        const int needs = textWidth(tabs->fontMetrics(), tabs->tabText(t)) + space;
        const int has = tab.intersected(tabs->rect()).width();
        if (needs > has) cuts.push_back({"tab " + std::to_string(t + 1), shownText(tabs->tabText(t)), needs, has});
    }
    return cuts;
}

// The About window's texts: each label's lines, measured in its font, lie
// in the label (which cuts what it cannot hold) and in the window, from the
// right when it is mirrored; the button's caption inside its bevel.
std::vector<Cut> cutsInAbout(QWidget* about) {
    std::vector<Cut> cuts;
    for (QWidget* widget : about->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            int widest = 0;
            for (const QString& line : label->text().split('\n'))
                widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
            const QRect place = label->geometry();
            const QRect text = label->isRightToLeft() ? QRect(place.right() + 1 - widest, place.top(), widest, 1)
                                                      : QRect(place.left(), place.top(), widest, 1);
            const int has = std::min(place.width(), text.intersected(about->rect()).width());
            if (widest > has) cuts.push_back({"label " + name(label), label->text().toStdString(), widest, has});
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            const int has = textRoom(button, QStyle::SE_PushButtonContents);
            const int needs = textWidth(button->fontMetrics(), button->text());
            if (needs > has) cuts.push_back({"button " + name(button), shownText(button->text()), needs, has});
        }
    }
    return cuts;
}

// A file name's part for a page: its English caption, as "schemes".
std::string pageFileName(const QString& caption) {
    std::string name;
    for (const char c : shownText(caption))
        if (std::isalnum(static_cast<unsigned char>(c))) name += static_cast<char>(std::tolower(c));
    return name;
}

// Every page in every language at the size the window takes for it:
// nothing cut, nothing over another, nothing to scroll.
TEST_F(SettingsDesktop, EveryCaptionShowsWholeInEveryLanguage) {
    auto* pages = find<QTabWidget>("Pages");
    ASSERT_TRUE(pages);
    window()->raise();
    const char* shots = std::getenv("RONDU_SCREENSHOTS");
    QMenu* menu = toolkit.menuOf(program.icon().mnuPopup);
    ASSERT_TRUE(menu);
    std::vector<std::string> pageNames;
    for (const app::LanguageInfo& language : app::languages()) {
        const std::string code(language.code);
        ASSERT_TRUE(chooseLanguage(std::string(language.name))) << "no " << code << " in the language submenu";
        ASSERT_TRUE(waitUntil([&] { return window()->windowTitle().toStdString() == program.settings().panel().caption; }))
            << code;
        runEventsFor(150);
        EXPECT_EQ(window()->isRightToLeft(), language.rightToLeft) << code;

        const int most = ui::qt::PanelWindow::kMostHeight * window()->logicalDpiY() / 96;
        EXPECT_LE(window()->height(), most) << code;
        EXPECT_LE(window()->frameGeometry().width(), kLaptopWidth) << code;
        EXPECT_TRUE(window()->screen()->availableGeometry().contains(window()->frameGeometry())) << code << " off the screen";
        for (const Cut& cut : cutTabs(pages->tabBar())) ADD_FAILURE() << describe(code, cut);
        if (pageNames.empty())
            for (int p = 0; p < pages->count(); ++p) pageNames.push_back(pageFileName(pages->tabText(p)));

        for (int p = 0; p < pages->count(); ++p) {
            pages->setCurrentIndex(p);
            runEventsFor(150);
            const auto* page = qobject_cast<QScrollArea*>(pages->currentWidget());
            ASSERT_TRUE(page);
            const std::string where = code + " page " + std::to_string(p + 1);
            EXPECT_EQ(page->verticalScrollBar()->maximum(), 0) << where << " needs scrolling";
            EXPECT_EQ(page->horizontalScrollBar()->maximum(), 0) << where << " needs scrolling sideways";
            for (const Cut& cut : cutsOn(page)) ADD_FAILURE() << describe(where, cut);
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
                    EXPECT_GE(a->width(), a->minimumSizeHint().width()) << where << " cut: " << name(a);
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    QWidget* b = controls[j];
                    const QRect rb(b->mapTo(window(), QPoint(0, 0)), b->size());
                    EXPECT_FALSE(ra.intersects(rb)) << where << " " << name(a) << " over " << name(b);
                }
            }
            if (shots) {
                const QString file = QString("%1/qt-%2-%3.png").arg(shots, QString::fromStdString(code),
                                                                   QString::fromStdString(pageNames[p]));
                window()->screen()->grabWindow(0).save(file);
            }
        }

        // The tray menu and its submenus, as Qt lays them out to show them.
        const int widest = kWidestMenu * menu->logicalDpiX() / 96;
        std::vector<QMenu*> menus{menu};
        for (QAction* entry : menu->actions())
            if (entry->menu() && entry->isVisible()) menus.push_back(entry->menu());
        for (QMenu* shown : menus) {
            shown->ensurePolished();
            EXPECT_LE(shown->sizeHint().width(), widest)
                << code << ": the menu " << (shown == menu ? std::string("itself") : shownText(shown->title()))
                << " is " << shown->sizeHint().width() << " px wide";
        }

        // Opened from the tray, the menu reads from the right where the language does.
        if (language.rightToLeft || code == "en") {
            ASSERT_TRUE(clickTray(3, [&] { return menu->isVisible(); })) << code << ": no menu";
            for (QMenu* shown : menus)
                EXPECT_EQ(shown->isRightToLeft(), language.rightToLeft) << code << ": " << shownText(shown->title());
            menu->hide();
        }

        toolkit.actionOf(program.icon().mnuAbout)->trigger();
        ASSERT_TRUE(waitUntil([&] { return program.about().Visible(); })) << code;
        QWidget* about = toolkit.window(program.about());
        ASSERT_TRUE(about);
        ASSERT_TRUE(waitUntil([&] { return about->isVisible(); })) << code;
        EXPECT_EQ(about->isRightToLeft(), language.rightToLeft) << code;
        for (const Cut& cut : cutsInAbout(about)) ADD_FAILURE() << describe(code + " About", cut);
        if (shots) {
            runEventsFor(150);
            about->grab().save(QString("%1/qt-%2-about.png").arg(shots, QString::fromStdString(code)));
        }
        program.about().Unload();
        runEventsFor(50);
        window()->raise();
    }
}

}  // namespace
}  // namespace rondu::test
