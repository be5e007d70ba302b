#pragma once
// The settings window on Qt Widgets, drawn from the core's model
// (ui/Panel.h) in the desktop's own font and style:
//  - a switch as a QCheckBox, a level as a QSlider, a choice as a QListWidget
//    with its buttons beside it, a pick as a QComboBox that is not
//    editable, names as a list with an editable combo box of suggestions, a
//    key combination as a HotkeyField that takes the next combination
//    pressed;
//  - the message line, and a progress bar with Cancel while a task runs;
//  - folders and files dropped onto it go to the model;
//  - Esc and the close box hide it; Tab goes through every control.
// Each control is named by its row ("Scheme"), a button by its row and its
// place among the row's buttons ("Scheme.1"), the combo box "QuietIn.Field", so
// tests find them as a person would, and every value is set again whenever
// the model says something changed.
#include <QDialog>
#include <QLineEdit>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/Panel.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace rondu::ui::qt {

// Takes the next combination pressed while it has the focus, as the
// settings file writes it ("Ctrl+Alt+M"); a modifier alone is not taken,
// and Tab and Esc keep their meaning.
class HotkeyField : public QLineEdit {
public:
    explicit HotkeyField(QWidget* parent = nullptr);
    std::function<void(const std::string& combination)> onCombination;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The name the settings use for a key event's key ("M", "F12", "Space"); ""
// for a key they have no name for.
std::string hotkeyKeyName(const QKeyEvent& event);

class PanelWindow : public QDialog {
public:
    explicit PanelWindow(PanelModel& model);

    // Draws the model's panel again.
    void refresh();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct RowWidgets {
        QGroupBox* box = nullptr;  // holds the caption of every row but a switch
        QCheckBox* check = nullptr;
        QSlider* slider = nullptr;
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

    PanelModel& model_;
    std::vector<std::string> rowNames_;  // the rows built, in order
    std::map<std::string, RowWidgets> rows_;
    QVBoxLayout* rowsLayout_ = nullptr;
    QLabel* message_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace rondu::ui::qt
