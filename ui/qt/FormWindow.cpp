#include "ui/qt/FormWindow.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <functional>

#include "ui/qt/CoreCall.h"
#include "ui/qt/Fonts.h"
#include "ui/qt/ProgramIcon.h"

// After the Qt headers: Xlib's macros (None, Bool, ...) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace rondu::ui::qt {
namespace {

int pixels(int twips) { return twips / kTwipsPerPixel; }

QRect pixelRect(const Control& c) {
    return QRect(pixels(c.left), pixels(c.top), pixels(c.width), pixels(c.height));
}

// A label that reports a click: press and release of the left button over it.
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick) onClick();
    }
};

QCursor toQCursor(const Cursor& cursor) {
    QImage shape(cursor.width, cursor.height, QImage::Format_Mono);
    QImage mask(cursor.width, cursor.height, QImage::Format_Mono);
    for (QImage* image : {&shape, &mask}) {
        image->setColor(0, qRgb(255, 255, 255));
        image->setColor(1, qRgb(0, 0, 0));
        image->fill(0);
    }
    for (int y = 0; y < cursor.height && y < static_cast<int>(cursor.rows.size()); ++y) {
        const std::string& row = cursor.rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < cursor.width && x < static_cast<int>(row.size()); ++x) {
            if (row[static_cast<std::size_t>(x)] == ' ') continue;
            mask.setPixel(x, y, 1);
            if (row[static_cast<std::size_t>(x)] == '#') shape.setPixel(x, y, 1);
        }
    }
    return QCursor(QBitmap::fromImage(shape), QBitmap::fromImage(mask), cursor.hotX, cursor.hotY);
}

// Where a control's text starts: on the right in a mirrored window, whichever
// way the text itself reads (Qt flips a plain left or right by the text's
// own direction, so that Latin text in an Arabic window would go left).
Qt::Alignment leading(const WindowStyle& style) {
    return style.rightToLeft ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft;
}

Qt::WindowFlags flagsFor(const WindowStyle& style) {
    Qt::WindowFlags flags = style.dialogFrame ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style.closeBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style.minMaxButtons) flags |= Qt::WindowMinMaxButtonsHint;
    if (style.dialogFrame) flags |= Qt::MSWindowsFixedSizeDialogHint;
    return flags;
}

}  // namespace

FormWindow::FormWindow(Form& form) : QWidget(nullptr, flagsFor(form.style())), form_(form) {
    const WindowStyle& style = form.style();
    setWindowTitle(QString::fromStdString(style.caption));
    if (style.showsProgramIcon) setWindowIcon(programIcon());
    setFont(toQFont(style.font));
    setLayoutDirection(style.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const QSize client(pixels(style.clientWidth), pixels(style.clientHeight));
    if (style.dialogFrame) setFixedSize(client);
    else resize(client);
    for (const Control& control : form.controls()) addControl(control);
}

void FormWindow::addControl(const Control& c) {
    QWidget* widget = nullptr;
    const std::string name = c.name;
    const int index = c.index;
    Form* form = &form_;
    auto click = [form, name, index] { callCore([&] { form->controlClick(name, index); }); };

    switch (c.type) {
    case ControlType::Label: {
        auto* label = new ClickLabel(QString::fromStdString(c.caption), this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(leading(form_.style()) | Qt::AlignTop);
        label->setAutoFillBackground(true);  // opaque, in the window's colour
        label->onClick = click;
        widget = label;
        break;
    }
    case ControlType::Image: {
        auto* image = new ClickLabel(this);
        image->setPixmap(programIcon().pixmap(pixelRect(c).size()));
        image->setAlignment(leading(form_.style()) | Qt::AlignTop);
        image->onClick = click;
        widget = image;
        break;
    }
    case ControlType::Button: {
        auto* button = new QPushButton(QString::fromStdString(c.caption), this);
        button->setAutoDefault(false);
        button->setDefault(false);
        QObject::connect(button, &QPushButton::clicked, this, click);
        widget = button;
        break;
    }
    }

    widget->setObjectName(QString::fromStdString(index < 0 ? name : name + "(" + std::to_string(index) + ")"));
    widget->setFocusPolicy(c.tabStop ? Qt::StrongFocus : Qt::NoFocus);
    if (c.tabStop && !firstFocus_) firstFocus_ = widget;
    if (c.font) widget->setFont(toQFont(*c.font));
    if (c.foreColor) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, QColor(c.foreColor->red, c.foreColor->green, c.foreColor->blue));
        widget->setPalette(palette);
    }
    if (c.pointer) widget->setCursor(toQCursor(*c.pointer));
    place(widget, c);
}

void FormWindow::place(QWidget* widget, const Control& c) {
    QRect shape = pixelRect(c);
    if (c.autoSize) {
        widget->adjustSize();
        shape.setSize(widget->size());
    }
    if (form_.style().rightToLeft) shape.moveRight(pixels(form_.style().clientWidth) - pixels(c.left) - 1);
    widget->setGeometry(shape);
}

QWidget* FormWindow::control(const std::string& name, int index) const {
    const std::string objectName = index < 0 ? name : name + "(" + std::to_string(index) + ")";
    return findChild<QWidget*>(QString::fromStdString(objectName), Qt::FindDirectChildrenOnly);
}

void FormWindow::captionChanged(const Control& c) {
    QWidget* widget = control(c.name, c.index);
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(QString::fromStdString(c.caption));
    else if (auto* button = qobject_cast<QPushButton*>(widget)) button->setText(QString::fromStdString(c.caption));
    if (widget && c.autoSize) place(widget, c);
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        callCore([this] { form_.closeBox(); });
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void FormWindow::present() {
    if (!isVisible()) {
        if (!placed_ && form_.style().centred) {
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            move(screen.center() - rect().center());
        }
        placed_ = true;
        if (!form_.style().inTaskbar) keepOffTaskbar();
        show();
    }
    raise();
    activateWindow();
    if (firstFocus_) firstFocus_->setFocus(Qt::ActiveWindowFocusReason);
}

void FormWindow::keepOffTaskbar() {
    // Qt has no flag for this on X11 short of making a tool window; the
    // window manager reads the state when the window is mapped, and Qt
    // merges its own states into what is already set.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) return;
    Display* display = x11->display();
    const auto window = static_cast<::Window>(winId());
    Atom states[] = {XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False),
                     XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False)};
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(states), 2);
    XFlush(display);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The form decides: its close box unloads it, and the toolkit then destroys this window.
    event->ignore();
    callCore([this] { form_.closeBox(); });
}

}  // namespace rondu::ui::qt
