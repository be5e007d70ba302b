#pragma once
// The settings window on Qt Widgets, drawn from the core's model
// (ui/Panel.h) in the desktop's own font and style:
//  - the model's pages as tabs, each scrolling when the window is made
//    smaller than it needs; at first the window is as big as its largest
//    page, but never taller than kMostHeight (at 96 dpi, in proportion at
//    others) nor than the screen;
//  - a switch as a QCheckBox, a level as a MarkedSlider, a choice as a
//    QListWidget with its buttons beside it, a pick as a QComboBox that is
//    not editable, names as a list with an editable combo box of
//    suggestions, a key combination as a HotkeyField;
//  - access keys and tooltips from the model on every control, buttons
//    disabled while they can do nothing;
//  - under the pages, the message line and a progress bar with Cancel while
//    a task runs, in room kept for them, so nothing moves when they change;
//  - folders, zips and pack configuration files dropped onto it go to the
//    model, as copies; anything else is refused before it is dropped;
//  - Qt's own dialogs in the window's language, the whole window mirrored
//    for a language written right to left, and fitted again to its pages
//    when the language changes while it is open;
//  - Esc and the close box hide it; Tab goes through every control.
// Each control is named by its row ("Scheme"), a button by its row and its
// place among the row's buttons ("Scheme.1"), the combo box "QuietIn.Field",
// the tabs "Pages", so tests find them as a person would, and every value is
// set again whenever the model says something changed.
#include <QDialog>
#include <map>
#include <string>
#include <vector>

#include "ui/Panel.h"
#include "ui/qt/PanelControls.h"
#include "ui/qt/QtTranslations.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace rondu::ui::qt {

class PanelWindow : public QDialog {
public:
    // The tallest the window opens, in pixels at 96 dpi: a 768 px screen
    // keeps room for a panel and the window's frame.
    static constexpr int kMostHeight = 640;

    explicit PanelWindow(PanelModel& model);

    // Draws the model's panel again.
    void refresh();
    // Whether a path dropped could be imported: a folder, a zip, a pack's
    // configuration file.
    static bool importable(const QString& path);
    // Where the file picker opens: the folder the last pack chosen or
    // dropped came from, for this run; at first the home folder.
    QString packFolder() const;
    void rememberPack(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct RowWidgets {
        QGroupBox* box = nullptr;  // holds the caption of every row but a switch
        QCheckBox* check = nullptr;
        MarkedSlider* slider = nullptr;
        QLabel* level = nullptr;
        QListWidget* list = nullptr;
        QComboBox* field = nullptr;
        QComboBox* pick = nullptr;
        HotkeyField* hotkey = nullptr;
        std::vector<QPushButton*> buttons;
    };
    void build(const Panel& panel);
    QWidget* makeRow(const PanelRow& row, RowWidgets& widgets);
    void showRow(const PanelRow& row, RowWidgets& widgets);
    void orderTabs(QWidget* page);
    // As big as its largest page wants, within the height allowed and the
    // screen; the first time never smaller than it opened.
    void fit(bool mayShrink);
    // The page each row stands on, by place in Panel::pages.
    static std::vector<int> pagesOf(const Panel& panel);

    PanelModel& model_;
    QtTranslations translations_;
    std::vector<std::string> rowNames_;  // the rows built, in order
    std::vector<int> rowPages_;          // and their pages
    std::map<std::string, RowWidgets> rows_;
    QTabWidget* pages_ = nullptr;
    QLabel* message_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool sized_ = false;
    std::string language_;  // the panel's language drawn
    QString packFolder_;
};

}  // namespace rondu::ui::qt
