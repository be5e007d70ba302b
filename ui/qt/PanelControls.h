#pragma once
// The settings window's own controls, beside Qt's stock ones:
//  - HotkeyField, a key field: drawn as a button that shows the combination
//    (or, empty or waiting for one, what to do), it takes the next
//    combination pressed while it has the focus;
//  - MarkedSlider, a slider with marks under given values (full level).
#include <QLineEdit>
#include <QSlider>
#include <functional>
#include <string>
#include <vector>

namespace rondu::ui::qt {

// Takes the next combination pressed while it has the focus, as the
// settings file writes it ("Ctrl+Alt+M"); a modifier alone is not taken,
// and Tab and Esc keep their meaning. From the moment it gets the focus
// until a combination comes it waits, showing its placeholder.
class HotkeyField : public QLineEdit {
public:
    explicit HotkeyField(QWidget* parent = nullptr);
    std::function<void(const std::string& combination)> onCombination;
    // The combination in use, shown whenever the field does not wait.
    void showValue(const QString& value);
    bool waiting() const { return waiting_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setWaiting(bool waiting);
    QString value_;
    bool waiting_ = false;
};

// The name the settings use for a key event's key ("M", "F12", "Space"); ""
// for a key they have no name for.
std::string hotkeyKeyName(const QKeyEvent& event);

class MarkedSlider : public QSlider {
public:
    explicit MarkedSlider(QWidget* parent = nullptr);
    void setMarks(std::vector<int> marks);
    const std::vector<int>& marks() const { return marks_; }
    // Where a value's mark is drawn, across the widget.
    int markX(int value) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<int> marks_;
};

}  // namespace rondu::ui::qt
