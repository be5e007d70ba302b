#include "ui/qt/PanelWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "schemes/PackConfigFiles.h"
#include "ui/AccessKeys.h"
#include "ui/qt/CoreCall.h"

namespace rondu::ui::qt {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }
std::string utf8(const QString& text) { return text.toStdString(); }
QString keyed(const std::string& caption, char key) { return qs(withAccessKey(caption, key)); }
QString withUnit(const std::string& value, const std::string& unit) {
    return qs(unit.empty() ? value : value + " " + unit);
}

// Hidden, it keeps its room: the lines under the pages never move.
void keepRoom(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// The local files a drag carries, if it carries any.
std::vector<QString> localFiles(const QMimeData& data) {
    std::vector<QString> paths;
    if (!data.hasUrls()) return paths;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile());
    return paths;
}

// Lines kept for the message: a long one wraps once rather than pushing.
constexpr int kMessageLines = 2;

// Enter in a names field adds the name typed, as its first button does; the
// key goes no further, so that it presses no default button of the window.
class EnterAdds : public QObject {
public:
    EnterAdds(QObject* parent, std::function<void()> add) : QObject(parent), add_(std::move(add)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        add_();
        return true;
    }

private:
    std::function<void()> add_;
};

}  // namespace

bool PanelWindow::importable(const QString& path) {
    const QFileInfo file(path);
    if (file.isDir()) return true;
    if (!file.isFile()) return false;
    if (file.suffix().compare("zip", Qt::CaseInsensitive) == 0) return true;
    return std::any_of(schemes::kPackConfigFiles.begin(), schemes::kPackConfigFiles.end(), [&](std::string_view name) {
        return file.fileName() == QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    });
}

QString PanelWindow::packFolder() const { return packFolder_.isEmpty() ? QDir::homePath() : packFolder_; }

// A pack's configuration file stands for its folder, which came from the
// folder above it.
void PanelWindow::rememberPack(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists()) return;
    QDir from = file.dir();
    if (file.isFile() && file.suffix().compare("zip", Qt::CaseInsensitive) != 0) from.cdUp();
    packFolder_ = from.absolutePath();
}

PanelWindow::PanelWindow(PanelModel& model) : model_(model) {
    setObjectName("Settings");
    setAcceptDrops(true);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("Pages");
    layout->addWidget(pages_, 1);
    message_ = new QLabel(this);
    message_->setObjectName("Message");
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setFixedHeight(message_->fontMetrics().lineSpacing() * kMessageLines);
    keepRoom(message_);
    layout->addWidget(message_);
    auto* running = new QHBoxLayout;
    progress_ = new QProgressBar(this);
    progress_->setObjectName("Progress");
    cancel_ = new QPushButton(this);
    cancel_->setObjectName("Cancel");
    keepRoom(progress_);
    keepRoom(cancel_);
    QObject::connect(cancel_, &QPushButton::clicked, this, [this] { callCore([this] { model_.cancel(); }); });
    running->addWidget(progress_, 1);
    running->addWidget(cancel_);
    layout->addLayout(running);
    refresh();
}

std::vector<int> PanelWindow::pagesOf(const Panel& panel) {
    std::vector<int> pages;
    for (const PanelRow& row : panel.rows) {
        const auto it = std::find_if(panel.pages.begin(), panel.pages.end(),
                                     [&](const PanelPage& page) { return page.caption == row.page; });
        // A row on no page of the list goes on the last one.
        pages.push_back(it != panel.pages.end()       ? static_cast<int>(it - panel.pages.begin())
                        : panel.pages.empty() ? 0
                                              : static_cast<int>(panel.pages.size()) - 1);
    }
    return pages;
}

void PanelWindow::refresh() {
    const Panel& panel = model_.panel();
    translations_.use(panel.language);
    setLayoutDirection(panel.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    std::vector<std::string> names;
    for (const PanelRow& row : panel.rows) names.push_back(row.name);
    if (names != rowNames_ || pagesOf(panel) != rowPages_) build(panel);
    setWindowTitle(qs(panel.caption));
    for (std::size_t p = 0; p < panel.pages.size() && static_cast<int>(p) < pages_->count(); ++p)
        pages_->setTabText(static_cast<int>(p), keyed(panel.pages[p].caption, panel.pages[p].accessKey));
    for (const PanelRow& row : panel.rows) showRow(row, rows_[row.name]);
    message_->setText(qs(panel.message));
    message_->setToolTip(qs(panel.message));
    message_->setVisible(!panel.message.empty());
    progress_->setVisible(panel.running);
    cancel_->setVisible(panel.running);
    cancel_->setText(qs(panel.cancelCaption));
    // Without a total yet, the bar only says that something runs.
    progress_->setRange(0, panel.total);
    progress_->setValue(panel.done);
    // Captions in another language want another size; once it has been
    // sized, the window follows them.
    const bool otherLanguage = panel.language != language_;
    language_ = panel.language;
    if (otherLanguage && sized_ && isVisible()) fit(true);
}

void PanelWindow::build(const Panel& panel) {
    const int current = pages_->currentIndex();
    while (pages_->count()) {
        QWidget* page = pages_->widget(0);
        pages_->removeTab(0);
        delete page;
    }
    rows_.clear();
    rowPages_ = pagesOf(panel);
    const int pageCount = std::max<int>(1, static_cast<int>(panel.pages.size()));
    for (int p = 0; p < pageCount; ++p) {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* page = new QWidget;
        auto* rows = new QVBoxLayout(page);
        // The switches stand together in two columns, where the first one is.
        QGridLayout* switches = nullptr;
        int switchCount = 0;
        bool grows = false;
        for (std::size_t r = 0; r < panel.rows.size(); ++r) {
            if (rowPages_[r] != p) continue;
            const PanelRow& row = panel.rows[r];
            QWidget* widget = makeRow(row, rows_[row.name]);
            if (row.kind != RowKind::Switch) {
                // A list takes the room the page has left.
                const bool list = row.kind == RowKind::Choice || row.kind == RowKind::Names;
                rows->addWidget(widget, list ? 1 : 0);
                grows = grows || list;
                continue;
            }
            if (!switches) {
                auto* box = new QWidget;
                switches = new QGridLayout(box);
                switches->setContentsMargins(0, 0, 0, 0);
                rows->addWidget(box);
            }
            switches->addWidget(widget, switchCount / 2, switchCount % 2);
            ++switchCount;
        }
        if (!grows) rows->addStretch(1);
        scroll->setWidget(page);
        pages_->addTab(scroll, QString());
        orderTabs(page);
    }
    rowNames_.clear();
    for (const PanelRow& row : panel.rows) rowNames_.push_back(row.name);
    pages_->tabBar()->setVisible(panel.pages.size() > 1);
    if (current >= 0 && current < pages_->count()) pages_->setCurrentIndex(current);
}

// Tab goes through a page's controls as they are seen, top to bottom.
void PanelWindow::orderTabs(QWidget* page) {
    QWidget* previous = nullptr;
    for (QWidget* control : page->findChildren<QWidget*>()) {
        // A combo box's list is a window of its own, which Tab never reaches.
        if (!(control->focusPolicy() & Qt::TabFocus) || control->window() != this) continue;
        if (previous) setTabOrder(previous, control);
        previous = control;
    }
}

QWidget* PanelWindow::makeRow(const PanelRow& row, RowWidgets& widgets) {
    const std::string name = row.name;
    auto press = [this, name, &widgets](std::size_t index) {
        const QListWidgetItem* selected = widgets.list ? widgets.list->currentItem() : nullptr;
        const std::string chosen = selected ? utf8(selected->text()) : std::string();
        const std::string typed = widgets.field ? utf8(widgets.field->currentText()) : std::string();
        callCore([&] { model_.act(name, static_cast<int>(index), chosen, typed); });
    };
    auto button = [&](QWidget* parent, QLayout* layout, std::size_t index) {
        auto* b = new QPushButton(parent);
        b->setObjectName(qs(name + "." + std::to_string(index)));
        QObject::connect(b, &QPushButton::clicked, this, [press, index] { press(index); });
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
        widgets.slider = new MarkedSlider(box);
        widgets.slider->setObjectName(qs(name));
        widgets.level = new QLabel(box);
        // As wide as the widest number, so that the sliders end alike.
        widgets.level->setMinimumWidth(
            widgets.level->fontMetrics().horizontalAdvance(withUnit(std::to_string(row.highest), row.unit)));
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
        const std::string unit = row.unit;
        QObject::connect(widgets.slider, &QSlider::valueChanged, widgets.level, [&widgets, unit](int value) {
            widgets.level->setText(withUnit(std::to_string(value), unit));
        });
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
            widgets.field->setInsertPolicy(QComboBox::NoInsert);
            auto* enter = new EnterAdds(widgets.field, [press] { press(0); });
            widgets.field->installEventFilter(enter);
            widgets.field->lineEdit()->installEventFilter(enter);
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
    const QString tooltip = qs(row.tooltip);
    for (std::size_t i = 0; i < widgets.buttons.size() && i < row.actions.size(); ++i) {
        const PanelAction& action = row.actions[i];
        widgets.buttons[i]->setText(keyed(action.caption, action.accessKey));
        widgets.buttons[i]->setToolTip(qs(action.tooltip));
        widgets.buttons[i]->setEnabled(action.enabled);
    }
    if (widgets.box) {
        // The title's access key reaches the box's first control.
        widgets.box->setTitle(keyed(row.caption, row.accessKey));
        widgets.box->setToolTip(tooltip);
    }
    if (widgets.check) {
        const QSignalBlocker quiet(widgets.check);
        widgets.check->setText(keyed(row.caption, row.accessKey));
        widgets.check->setToolTip(tooltip);
        widgets.check->setChecked(row.value == "1");
    }
    if (widgets.slider) {
        const QSignalBlocker quiet(widgets.slider);
        widgets.slider->setRange(row.lowest, row.highest);
        widgets.slider->setValue(std::stoi(row.value));
        widgets.slider->setMarks(row.marks);
        widgets.slider->setToolTip(tooltip);
        widgets.level->setText(withUnit(row.value, row.unit));
    }
    QStringList listedBefore;
    if (widgets.list) {
        const QSignalBlocker quiet(widgets.list);
        widgets.list->setToolTip(tooltip);
        for (int i = 0; i < widgets.list->count(); ++i) listedBefore.push_back(widgets.list->item(i)->text());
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
        widgets.field->setToolTip(tooltip);
        const QString typed = widgets.field->currentText();
        widgets.field->clear();
        for (const std::string& suggestion : row.suggestions) widgets.field->addItem(qs(suggestion));
        // The name typed is in the list now: the field is free for the next.
        const QString name = typed.trimmed();
        const bool added = widgets.list && !widgets.list->findItems(name, Qt::MatchExactly).isEmpty() &&
                           !listedBefore.contains(name);
        widgets.field->setCurrentText(added ? QString() : typed);
        if (widgets.field->lineEdit()) widgets.field->lineEdit()->setPlaceholderText(qs(row.placeholder));
    }
    if (widgets.pick) {
        const QSignalBlocker quiet(widgets.pick);
        widgets.pick->setToolTip(tooltip);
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
    if (widgets.hotkey) {
        widgets.hotkey->setToolTip(tooltip);
        widgets.hotkey->setPlaceholderText(qs(row.placeholder));
        widgets.hotkey->showValue(qs(row.value));
    }
}

// The first time it shows: as big as its largest page wants, within the
// height allowed and the screen.
void PanelWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (sized_) return;
    sized_ = true;
    fit(false);
}

void PanelWindow::fit(bool mayShrink) {
    QSize page;
    for (int p = 0; p < pages_->count(); ++p) {
        const auto* scroll = static_cast<QScrollArea*>(pages_->widget(p));
        // Captions just set have only asked their layouts to be done again;
        // done now, from the innermost out, the page knows what it wants.
        if (mayShrink) {
            const QList<QWidget*> inside = scroll->widget()->findChildren<QWidget*>();
            for (auto it = inside.rbegin(); it != inside.rend(); ++it)
                if ((*it)->layout()) (*it)->layout()->activate();
            scroll->widget()->layout()->activate();
        }
        page = page.expandedTo(scroll->widget()->sizeHint());
    }
    if (mayShrink && layout()) layout()->activate();
    const QSize pagesNow = pages_->currentWidget() ? pages_->currentWidget()->size() : QSize();
    const QSize more = page - pagesNow;
    QSize wanted = size() + (mayShrink ? more : more.expandedTo(QSize(0, 0)));
    const int most = kMostHeight * logicalDpiY() / 96;
    int tallest = most, widest = wanted.width();
    if (const QScreen* shown = screen()) {
        const QRect room = shown->availableGeometry();
        const QSize frame = frameGeometry().size() - geometry().size();
        tallest = std::min(tallest, room.height() - frame.height());
        widest = std::min(widest, room.width() - frame.width());
    }
    resize(std::min(wanted.width(), widest), std::min(wanted.height(), tallest));
    // Grown where it stands, it may reach past the screen's edge: moved back in.
    if (const QScreen* shown = screen(); shown && mayShrink) {
        const QRect room = shown->availableGeometry();
        const QRect frame = frameGeometry();
        move(pos() + QPoint(std::min(0, room.right() - frame.right()), std::min(0, room.bottom() - frame.bottom())));
    }
}

// The system's own hiding (minimized) leaves the window open.
void PanelWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) callCore([this] { model_.hidden(); });
}

void PanelWindow::dragEnterEvent(QDragEnterEvent* event) {
    const std::vector<QString> paths = localFiles(*event->mimeData());
    const bool any = std::any_of(paths.begin(), paths.end(), importable);
    if (!any || !(event->possibleActions() & Qt::CopyAction)) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void PanelWindow::dragMoveEvent(QDragMoveEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void PanelWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QString& path : localFiles(*event->mimeData()))
        if (importable(path)) {
            paths.push_back(utf8(path));
            rememberPack(path);
        }
    if (paths.empty()) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    callCore([&] { model_.drop(paths); });
}

}  // namespace rondu::ui::qt
