#pragma once
// A visible window of the program, built from its form's style and
// controls: positions in twips at 15 twips per (device-independent) pixel,
// so Qt's device pixel ratio scales the whole window on a dense screen.
// Mirrored for a language written right to left: each control's place is
// measured from the right edge (a label that sizes itself to its text keeps
// its right edge), its text read from the right.
#include <QWidget>
#include <string>

#include "ui/Form.h"

namespace rondu::ui::qt {

class FormWindow : public QWidget {
public:
    explicit FormWindow(Form& form);

    // Shows the window (centred the first time when the style asks for it),
    // brings it to the front and gives the focus to its first focusable control.
    void present();
    // The widget of a control, for tests (index -1 for a single control).
    QWidget* control(const std::string& name, int index = -1) const;
    // The control's caption changed: shown, and a label sized to it again.
    void captionChanged(const Control& control);

protected:
    void closeEvent(QCloseEvent* event) override;
    // As in a dialog: Esc is the close box, Enter presses the focused button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addControl(const Control& control);
    void keepOffTaskbar();
    void place(QWidget* widget, const Control& control);

    Form& form_;
    bool placed_ = false;
    QWidget* firstFocus_ = nullptr;
};

}  // namespace rondu::ui::qt
