#include "ui/qt/PanelWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/VirtualKeyNames.h"
#include "platform/linux/KeyTable.h"
#include "ui/qt/CoreCall.h"

namespace rondu::ui::qt {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }
std::string utf8(const QString& text) { return text.toStdString(); }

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

HotkeyField::HotkeyField(QWidget* parent) : QLineEdit(parent) { setReadOnly(true); }

void HotkeyField::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers held = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const bool navigation = (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape) &&
                            !(held & (Qt::ControlModifier | Qt::AltModifier));
    if (navigation) return QLineEdit::keyPressEvent(event);
    event->accept();
    if (key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta ||
        key == Qt::Key_AltGr || event->isAutoRepeat())
        return;
    std::string text;
    if (held & Qt::ControlModifier) text += "Ctrl+";
    if (held & Qt::ShiftModifier) text += "Shift+";
    if (held & Qt::AltModifier) text += "Alt+";
    const std::string name = hotkeyKeyName(*event);
    text += name.empty() ? utf8(event->text()) : name;
    if (onCombination) onCombination(text);
}

PanelWindow::PanelWindow(PanelModel& model) : model_(model) {
    setObjectName("Settings");
    setAcceptDrops(true);
    auto* layout = new QVBoxLayout(this);
    rowsLayout_ = new QVBoxLayout;
    layout->addLayout(rowsLayout_);
    message_ = new QLabel(this);
    message_->setObjectName("Message");
    message_->setWordWrap(true);
    layout->addWidget(message_);
    auto* running = new QHBoxLayout;
    progress_ = new QProgressBar(this);
    progress_->setObjectName("Progress");
    cancel_ = new QPushButton(this);
    cancel_->setObjectName("Cancel");
    QObject::connect(cancel_, &QPushButton::clicked, this, [this] { callCore([this] { model_.cancel(); }); });
    running->addWidget(progress_, 1);
    running->addWidget(cancel_);
    layout->addLayout(running);
    refresh();
}

void PanelWindow::refresh() {
    const Panel& panel = model_.panel();
    std::vector<std::string> names;
    for (const PanelRow& row : panel.rows) names.push_back(row.name);
    if (names != rowNames_) build(panel);
    setWindowTitle(qs(panel.caption));
    for (const PanelRow& row : panel.rows) showRow(row, rows_[row.name]);
    message_->setText(qs(panel.message));
    message_->setVisible(!panel.message.empty());
    progress_->setVisible(panel.running);
    cancel_->setVisible(panel.running);
    cancel_->setText(qs(panel.cancelCaption));
    // Without a total yet, the bar only says that something runs.
    progress_->setRange(0, panel.total);
    progress_->setValue(panel.done);
}

void PanelWindow::build(const Panel& panel) {
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    rows_.clear();
    rowNames_.clear();
    // The switches stand together in two columns, where the first one is.
    QGridLayout* switches = nullptr;
    int switchCount = 0;
    for (const PanelRow& row : panel.rows) {
        QWidget* widget = makeRow(row, rows_[row.name]);
        rowNames_.push_back(row.name);
        if (row.kind != RowKind::Switch) {
            rowsLayout_->addWidget(widget);
            continue;
        }
        if (!switches) {
            auto* box = new QWidget;
            switches = new QGridLayout(box);
            switches->setContentsMargins(0, 0, 0, 0);
            rowsLayout_->addWidget(box);
        }
        switches->addWidget(widget, switchCount / 2, switchCount % 2);
        ++switchCount;
    }
    // Tab goes through the controls as they are seen, top to bottom.
    QWidget* previous = nullptr;
    for (int i = 0; i < rowsLayout_->count(); ++i) {
        QWidget* row = rowsLayout_->itemAt(i)->widget();
        QList<QWidget*> controls{row};
        controls += row->findChildren<QWidget*>();
        for (QWidget* control : controls) {
            // A combo box's list is a window of its own, which Tab never reaches.
            if (!(control->focusPolicy() & Qt::TabFocus) || control->window() != this) continue;
            if (previous) setTabOrder(previous, control);
            previous = control;
        }
    }
}

QWidget* PanelWindow::makeRow(const PanelRow& row, RowWidgets& widgets) {
    const std::string name = row.name;
    auto button = [&](QWidget* parent, QLayout* layout, std::size_t index) {
        auto* b = new QPushButton(parent);
        b->setObjectName(qs(name + "." + std::to_string(index)));
        QObject::connect(b, &QPushButton::clicked, this, [this, name, index, &widgets] {
            const QListWidgetItem* selected = widgets.list ? widgets.list->currentItem() : nullptr;
            const std::string chosen = selected ? utf8(selected->text()) : std::string();
            const std::string typed = widgets.field ? utf8(widgets.field->currentText()) : std::string();
            callCore([&] { model_.act(name, static_cast<int>(index), chosen, typed); });
        });
        layout->addWidget(b);
        widgets.buttons.push_back(b);
    };
    switch (row.kind) {
    case RowKind::Switch: {
        widgets.check = new QCheckBox;
        widgets.check->setObjectName(qs(name));
        QObject::connect(widgets.check, &QCheckBox::toggled, this,
                         [this, name](bool on) { callCore([&] { model_.change(name, on ? "1" : "0"); }); });
        return widgets.check;
    }
    case RowKind::Level: {
        auto* box = widgets.box = new QGroupBox;
        auto* line = new QHBoxLayout(box);
        widgets.slider = new QSlider(Qt::Horizontal, box);
        widgets.slider->setObjectName(qs(name));
        widgets.level = new QLabel(box);
        // As wide as the widest number, so that the sliders end alike.
        widgets.level->setMinimumWidth(
            widgets.level->fontMetrics().horizontalAdvance(qs(std::to_string(row.highest) + " %")));
        widgets.level->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(widgets.slider, 1);
        line->addWidget(widgets.level);
        // Taken when the slider is let go, or at each step of the keyboard.
        auto take = [this, name, &widgets] {
            if (widgets.slider->isSliderDown()) return;
            const std::string value = std::to_string(widgets.slider->value());
            callCore([&] { model_.change(name, value); });
        };
        QObject::connect(widgets.slider, &QSlider::valueChanged, this, take);
        QObject::connect(widgets.slider, &QSlider::sliderReleased, this, take);
        QObject::connect(widgets.slider, &QSlider::valueChanged, widgets.level,
                         [&widgets](int value) { widgets.level->setText(QString::number(value) + " %"); });
        return box;
    }
    case RowKind::Choice:
    case RowKind::Names: {
        auto* box = widgets.box = new QGroupBox;
        auto* line = new QHBoxLayout(box);
        auto* left = new QVBoxLayout;
        widgets.list = new QListWidget(box);
        widgets.list->setObjectName(qs(name));
        left->addWidget(widgets.list);
        if (row.kind == RowKind::Choice) {
            // A click highlights (what the buttons take); a double click or Enter chooses.
            QObject::connect(widgets.list, &QListWidget::itemActivated, this,
                             [this, name](QListWidgetItem* item) {
                                 const std::string chosen = utf8(item->text());
                                 callCore([&] { model_.change(name, chosen); });
                             });
            QObject::connect(widgets.list, &QListWidget::currentItemChanged, this,
                             [this, name](QListWidgetItem* item) {
                                 if (!item) return;
                                 const std::string highlighted = utf8(item->text());
                                 callCore([&] { model_.select(name, highlighted); });
                             });
        } else {
            widgets.field = new QComboBox(box);
            widgets.field->setObjectName(qs(name + ".Field"));
            widgets.field->setEditable(true);
            left->addWidget(widgets.field);
        }
        line->addLayout(left, 1);
        auto* buttons = new QVBoxLayout;
        for (std::size_t i = 0; i < row.actions.size(); ++i) button(box, buttons, i);
        buttons->addStretch();
        line->addLayout(buttons);
        return box;
    }
    case RowKind::Pick: {
        auto* box = widgets.box = new QGroupBox;
        auto* line = new QHBoxLayout(box);
        widgets.pick = new QComboBox(box);
        widgets.pick->setObjectName(qs(name));
        // A long name is cut in the closed box rather than widening the window.
        widgets.pick->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        widgets.pick->setMinimumContentsLength(16);
        // Only the user's choices: a click in its list, or a key on it.
        QObject::connect(widgets.pick, &QComboBox::activated, this, [this, name](int index) {
            const std::string chosen = std::to_string(index);
            callCore([&] { model_.change(name, chosen); });
        });
        line->addWidget(widgets.pick, 1);
        return box;
    }
    case RowKind::KeyCombination: {
        auto* box = widgets.box = new QGroupBox;
        auto* line = new QHBoxLayout(box);
        widgets.hotkey = new HotkeyField(box);
        widgets.hotkey->setObjectName(qs(name));
        widgets.hotkey->onCombination = [this, name](const std::string& text) {
            callCore([&] { model_.change(name, text); });
        };
        line->addWidget(widgets.hotkey, 1);
        for (std::size_t i = 0; i < row.actions.size(); ++i) button(box, line, i);
        return box;
    }
    }
    return new QWidget;
}

// Values set here never reach the model: only the user's changes do.
void PanelWindow::showRow(const PanelRow& row, RowWidgets& widgets) {
    for (std::size_t i = 0; i < widgets.buttons.size() && i < row.actions.size(); ++i) {
        widgets.buttons[i]->setText(qs(row.actions[i].caption));
        widgets.buttons[i]->setEnabled(row.actions[i].enabled);
        widgets.buttons[i]->setToolTip(qs(row.actions[i].tooltip));
    }
    if (widgets.box) widgets.box->setTitle(qs(row.caption));
    if (widgets.check) {
        const QSignalBlocker quiet(widgets.check);
        widgets.check->setText(qs(row.caption));
        widgets.check->setChecked(row.value == "1");
    }
    if (widgets.slider) {
        const QSignalBlocker quiet(widgets.slider);
        widgets.slider->setRange(row.lowest, row.highest);
        widgets.slider->setValue(std::stoi(row.value));
        widgets.level->setText(qs(row.value) + " %");
    }
    if (widgets.list) {
        const QSignalBlocker quiet(widgets.list);
        const QString selected = widgets.list->currentItem() ? widgets.list->currentItem()->text() : QString();
        // Items made again only when they change: a redraw comes from
        // inside the list's own signals, whose items must live on.
        QStringList items;
        for (const std::string& item : row.items) items.push_back(qs(item));
        QStringList drawn;
        for (int i = 0; i < widgets.list->count(); ++i) drawn.push_back(widgets.list->item(i)->text());
        if (items != drawn) {
            widgets.list->clear();
            widgets.list->addItems(items);
        }
        // The chosen one stands out, whatever is highlighted.
        for (int i = 0; i < widgets.list->count(); ++i) {
            QListWidgetItem* entry = widgets.list->item(i);
            QFont font = entry->font();
            font.setBold(row.kind == RowKind::Choice && entry->text() == qs(row.value));
            entry->setFont(font);
        }
        // A choice highlights what the model says; names keep the user's.
        const QString wanted = row.kind == RowKind::Choice ? qs(row.selected) : selected;
        const auto found = widgets.list->findItems(wanted, Qt::MatchExactly);
        if (found.isEmpty()) widgets.list->setCurrentRow(-1);
        else if (widgets.list->currentItem() != found.front()) widgets.list->setCurrentItem(found.front());
    }
    if (widgets.field) {
        const QSignalBlocker quiet(widgets.field);
        const QString typed = widgets.field->currentText();
        widgets.field->clear();
        for (const std::string& suggestion : row.suggestions) widgets.field->addItem(qs(suggestion));
        widgets.field->setCurrentText(typed);
    }
    if (widgets.pick) {
        const QSignalBlocker quiet(widgets.pick);
        QStringList items;
        for (const std::string& item : row.items) items.push_back(qs(item));
        QStringList drawn;
        for (int i = 0; i < widgets.pick->count(); ++i) drawn.push_back(widgets.pick->itemText(i));
        if (items != drawn) {
            widgets.pick->clear();
            widgets.pick->addItems(items);
        }
        widgets.pick->setCurrentIndex(std::stoi(row.value));
    }
    if (widgets.hotkey) widgets.hotkey->setText(qs(row.value));
}

void PanelWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void PanelWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(utf8(url.toLocalFile()));
    if (paths.empty()) return;
    event->acceptProposedAction();
    callCore([&] { model_.drop(paths); });
}

}  // namespace rondu::ui::qt
