#include "ui/qt/QtToolkit.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <algorithm>

#include "schemes/PackConfigFiles.h"
#include "ui/qt/CoreCall.h"
#include "ui/qt/ProgramIcon.h"

namespace rondu::ui::qt {

QtToolkit::QtToolkit() : menus_([](MenuItem& entry) { callCore([&] { entry.click(); }); }) {}

QtToolkit::~QtToolkit() {
    for (auto& [handle, window] : windows_) delete window.widget.data();
}

QtToolkit::Window* QtToolkit::find(WindowHandle handle) {
    const auto it = windows_.find(handle);
    return it == windows_.end() ? nullptr : &it->second;
}

QtToolkit::Window* QtToolkit::find(const Form& form) {
    for (auto& [handle, window] : windows_)
        if (window.form == &form) return &window;
    return nullptr;
}

WindowHandle QtToolkit::createWindow(Form& form) {
    const WindowHandle handle = nextHandle_++;
    Window window{&form, nullptr};
    // The hidden host needs no native window: its timer, menu and tray
    // messages all go through this toolkit.
    if (!form.style().hiddenHost) window.widget = new FormWindow(form);
    windows_[handle] = window;
    return handle;
}

void QtToolkit::setWindowVisible(Form& form, bool visible) {
    Window* window = find(form);
    if (!window || !window->widget) return;
    if (visible) window->widget->present();
    else window->widget->hide();
}

void QtToolkit::destroyWindow(Form& form) {
    Window* window = find(form);
    if (!window) return;
    if (window->widget) {
        window->widget->hide();
        // The unload may come from one of the window's own handlers.
        window->widget->deleteLater();
    }
    windows_.erase(form.hWnd());
}

std::uint32_t QtToolkit::windowIcon(Form&) { return kProgramIconHandle; }

std::uint32_t QtToolkit::dimmedWindowIcon(Form&) { return kDimmedIconHandle; }

QIcon QtToolkit::icon(std::uint32_t handle) const {
    switch (handle) {
    case kProgramIconHandle: return programIcon();
    case kDimmedIconHandle: return dimmedProgramIcon();
    default: return QIcon();
    }
}

FormWindow* QtToolkit::window(const Form& form) const {
    for (const auto& [handle, window] : windows_)
        if (window.form == &form) return window.widget.data();
    return nullptr;
}

void QtToolkit::startTimer(Timer& timer) {
    timers_[&timer] = std::make_unique<RestingTimer>(timer, timer.startsWithForm() ? timersMayRest_ : neverRests_);
}

void QtToolkit::stopTimer(Timer& timer) {
    if (keyPressTimer_ == &timer) keyPressTimer_ = nullptr;
    if (keyReleaseTimer_ == &timer) keyReleaseTimer_ = nullptr;
    const auto it = timers_.find(&timer);
    if (it == timers_.end()) return;
    it->second->stop();
    // The timer may be stopped from its own tick.
    it->second.release()->deleteLater();
    timers_.erase(it);
}

void QtToolkit::setKeyPressTicks(Timer& timer, bool on) {
    if (on) keyPressTimer_ = &timer;
    else if (keyPressTimer_ == &timer) keyPressTimer_ = nullptr;
}

void QtToolkit::setKeyReleaseTicks(Timer& timer, bool on) {
    if (on) keyReleaseTimer_ = &timer;
    else if (keyReleaseTimer_ == &timer) keyReleaseTimer_ = nullptr;
}

void QtToolkit::keyPressed() {
    if (keyPressTimer_ && !ended()) keyPressTimer_->keyPressed();
}

void QtToolkit::keyReleased() {
    if (keyReleaseTimer_ && keyReleaseTimer_ == keyPressTimer_) keyPressed();
}

void QtToolkit::wakeTimers() {
    for (auto& [timer, running] : timers_) running->wake();
}

std::size_t QtToolkit::restingTimers() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return t.second->resting(); });
}

void QtToolkit::menuChanged(const MenuItem& entry) { menus_.changed(entry); }

void QtToolkit::controlChanged(Form& form, const Control& control) {
    if (FormWindow* shown = window(form)) shown->captionChanged(control);
}

void QtToolkit::showPanel(PanelModel& model) {
    if (!panel_) {
        panel_ = std::make_unique<PanelWindow>(model);
        model.onChange = [window = panel_.get()] { window->refresh(); };
    }
    panel_->refresh();
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
}

std::string QtToolkit::choosePack(const std::string& caption) {
    // Every configuration name the importer reads, beside the zips.
    QString packs = "*.zip";
    for (const std::string_view name : schemes::kPackConfigFiles)
        packs += ' ' + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    const QString folder = panel_ ? panel_->packFolder() : QDir::homePath();
    const QString path = QFileDialog::getOpenFileName(panel_.get(), QString::fromStdString(caption), folder,
                                                      // Patterns alone read the same in every language, as on Windows.
                                                      packs + ";;*");
    if (panel_ && !path.isEmpty()) panel_->rememberPack(path);
    return path.toStdString();
}

bool QtToolkit::confirm(const std::string& caption, const std::string& question) {
    return QMessageBox::question(panel_.get(), QString::fromStdString(caption), QString::fromStdString(question)) ==
           QMessageBox::Yes;
}

void QtToolkit::popupMenu(Form&, MenuItem& menu, int flags, const MenuItem* defaultEntry) {
    menus_.setDefault(defaultEntry);
    // Also for the menu a tray host shows: it is this one, read as it is.
    menus_.setRightToLeft(flags & kPopupRightToLeft);
    if (hostShowsMenu_) return;
    // Flags 0 ask for the menu's left edge at the pointer and the left
    // button to choose: QMenu's own way; mirrored, it opens leftwards from
    // the pointer, as Qt places a right-to-left menu.
    menus_.menuOf(menu)->popup(QCursor::pos());
}

void QtToolkit::trayMessage(WindowHandle handle, int message, bool menuShownByHost) {
    Window* window = find(handle);
    if (!window || ended()) return;
    Form* form = window->form;
    hostShowsMenu_ = menuShownByHost;
    callCore([&] { form->mouseMove(0, 0, static_cast<float>(message * kTwipsPerPixel), 0.0f); });
    hostShowsMenu_ = false;
}

QMenu* QtToolkit::trayMenu() {
    const MenuItem* root = menus_.firstRoot();
    return root ? menus_.menuOf(*root) : nullptr;
}

void QtToolkit::pumpEvents() { QCoreApplication::processEvents(); }

void QtToolkit::quit() {
    for (auto& [timer, qtimer] : timers_) qtimer->stop();
    for (auto& [handle, window] : windows_)
        if (window.widget) {
            window.widget->hide();
            window.widget->deleteLater();
        }
    if (const MenuItem* root = menus_.firstRoot()) menus_.menuOf(*root)->hide();
    QCoreApplication::exit(0);
}

}  // namespace rondu::ui::qt
