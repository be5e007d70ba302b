#include "ui/qt/PanelControls.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QStylePainter>

#include "platform/VirtualKeyNames.h"
#include "platform/linux/KeyTable.h"

namespace rondu::ui::qt {

namespace {

// Keys that keep moving the focus (or closing the window) in the field.
bool navigates(const QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers held = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    return (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape) && !held;
}

// How far a mark reaches below the handle.
constexpr int kMarkLength = 4;

}  // namespace

// The physical key, as the key sources name it (a US keyboard's), where the
// event carries its scan code; otherwise what Qt calls the key, for the keys
// both name alike.
std::string hotkeyKeyName(const QKeyEvent& event) {
    if (event.nativeScanCode() > platform::linux_::kXKeycodeOffset) {
        const int code = platform::linux_::virtualKeyOf(
            static_cast<int>(event.nativeScanCode()) - platform::linux_::kXKeycodeOffset, false);
        if (code != 0) return std::string(platform::virtualKeyName(code));
    }
    const int key = event.key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return std::string(1, static_cast<char>(key));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return "F" + std::to_string(key - Qt::Key_F1 + 1);
    return {};
}

HotkeyField::HotkeyField(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setAlignment(Qt::AlignCenter);
    setContextMenuPolicy(Qt::NoContextMenu);
    setCursor(Qt::ArrowCursor);
}

void HotkeyField::showValue(const QString& value) {
    value_ = value;
    if (!waiting_) setText(value_);
}

void HotkeyField::setWaiting(bool waiting) {
    waiting_ = waiting;
    setText(waiting_ ? QString() : value_);
    update();
}

// A combination with Alt is the field's, not an access key of the window.
bool HotkeyField::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && !navigates(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void HotkeyField::keyPressEvent(QKeyEvent* event) {
    if (navigates(*event)) return QLineEdit::keyPressEvent(event);
    event->accept();
    const int key = event->key();
    if (key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta ||
        key == Qt::Key_AltGr || event->isAutoRepeat())
        return;
    const Qt::KeyboardModifiers held = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    std::string text;
    if (held & Qt::ControlModifier) text += "Ctrl+";
    if (held & Qt::ShiftModifier) text += "Shift+";
    if (held & Qt::AltModifier) text += "Alt+";
    const std::string name = hotkeyKeyName(*event);
    text += name.empty() ? event->text().toStdString() : name;
    setWaiting(false);
    if (onCombination) onCombination(text);
}

void HotkeyField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    setWaiting(true);
}

void HotkeyField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    setWaiting(false);
}

// A click only gives the focus: there is no text to select or edit.
void HotkeyField::mousePressEvent(QMouseEvent*) {
    if (hasFocus()) setWaiting(true);
    else setFocus(Qt::MouseFocusReason);
}
void HotkeyField::mouseMoveEvent(QMouseEvent*) {}
void HotkeyField::mouseDoubleClickEvent(QMouseEvent*) {}

// Drawn as a button, pressed while it waits, with the placeholder greyed.
void HotkeyField::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text().isEmpty() ? placeholderText() : text();
    if (text().isEmpty()) option.palette.setColor(QPalette::ButtonText, palette().color(QPalette::PlaceholderText));
    option.state |= waiting_ ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButton, option);
}

MarkedSlider::MarkedSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void MarkedSlider::setMarks(std::vector<int> marks) {
    if (marks == marks_) return;
    marks_ = std::move(marks);
    updateGeometry();
    update();
}

int MarkedSlider::markX(int value) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int span = groove.width() - handle.width();
    return groove.x() + handle.width() / 2 +
           QStyle::sliderPositionFromValue(minimum(), maximum(), value, span, option.upsideDown);
}

QSize MarkedSlider::sizeHint() const {
    const QSize size = QSlider::sizeHint();
    return marks_.empty() ? size : QSize(size.width(), size.height() + 2 * kMarkLength);
}

QSize MarkedSlider::minimumSizeHint() const {
    const QSize size = QSlider::minimumSizeHint();
    return marks_.empty() ? size : QSize(size.width(), size.height() + 2 * kMarkLength);
}

// The slider stays centred; the marks go in the room added under it.
void MarkedSlider::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    if (marks_.empty()) return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int top = std::min(handle.bottom() + 2, height() - kMarkLength);
    for (const int value : marks_)
        if (value >= minimum() && value <= maximum()) {
            const int x = markX(value);
            painter.drawLine(x, top, x, top + kMarkLength - 1);
        }
}

}  // namespace rondu::ui::qt
