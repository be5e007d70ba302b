#pragma once
// The toolkit seam on Qt 6 Widgets.
//
// Implements:
//  - windows: the hidden host has no widget at all (it only needs a handle
//    for the tray's messages); every other form is a FormWindow;
//  - the forms' 100 ms timers as QTimers, which may rest (RestingTimer), and
//    a timer's key-press ticks, run when KeyInput reports a new press;
//  - menus mirrored into QMenus (MenuMirror) and popped up at the pointer;
//  - tray messages from the desktop shell turned into the host's mouse
//    moves with X = message * 15, as the Windows shell delivers them;
//  - the settings window (PanelWindow), the file picker and the question it
//    asks;
//  - event pumping and ending.
#include <QIcon>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

#include "ui/Form.h"
#include "ui/Menu.h"
#include "ui/Toolkit.h"
#include "ui/qt/FormWindow.h"
#include "ui/qt/MenuMirror.h"
#include "ui/qt/PanelWindow.h"
#include "ui/qt/RestingTimer.h"

namespace rondu::ui::qt {

class QtToolkit : public Toolkit {
public:
    // The handle windowIcon() gives out for the program icon.
    static constexpr std::uint32_t kProgramIconHandle = 1;
    static constexpr std::uint32_t kDimmedIconHandle = 2;  // dimmedWindowIcon()'s

    QtToolkit();
    ~QtToolkit() override;

    WindowHandle createWindow(Form& form) override;
    void setWindowVisible(Form& form, bool visible) override;
    void destroyWindow(Form& form) override;
    std::uint32_t windowIcon(Form& form) override;
    std::uint32_t dimmedWindowIcon(Form& form) override;
    void startTimer(Timer& timer) override;
    void stopTimer(Timer& timer) override;
    void setKeyPressTicks(Timer& timer, bool on) override;
    void setKeyReleaseTicks(Timer& timer, bool on) override;
    void menuChanged(const MenuItem& entry) override;
    void controlChanged(Form& form, const Control& control) override;
    void popupMenu(Form& owner, MenuItem& menu, int flags, const MenuItem* defaultEntry) override;
    void showPanel(PanelModel& model) override;
    std::string choosePack(const std::string& caption) override;
    bool confirm(const std::string& caption, const std::string& question) override;

    // A mouse message over a tray icon whose record names window. With
    // menuShownByHost the tray host is already showing the menu itself, so
    // the popup the program asks for in return is not opened a second time.
    void trayMessage(WindowHandle window, int message, bool menuShownByHost);
    // The menu a tray host opens by itself on a right click.
    QMenu* trayMenu();
    QIcon icon(std::uint32_t handle) const;
    // Timers rest after a tick while quiet() says a tick would find nothing
    // to do; wakeTimers() puts them back on their beat.
    void letTimersRest(std::function<bool()> quiet) { timersMayRest_ = std::move(quiet); }
    void wakeTimers();
    // A new key press: the key-press tick of the timer that asked for one.
    void keyPressed();
    // A key release: the same tick, when that timer asked for releases too.
    void keyReleased();
    std::size_t restingTimers() const;  // for tests

    // For tests: the widget of a loaded form (nullptr for the hidden host),
    // and the Qt menu of an entry's children.
    FormWindow* window(const Form& form) const;
    QMenu* menuOf(const MenuItem& entry) { return menus_.menuOf(entry); }
    QAction* actionOf(const MenuItem& entry) { return menus_.actionOf(entry); }
    // For tests: the settings window, once shown.
    PanelWindow* panelWindow() const { return panel_.get(); }

protected:
    void pumpEvents() override;
    void quit() override;

private:
    struct Window {
        Form* form = nullptr;
        QPointer<FormWindow> widget;
    };
    Window* find(WindowHandle handle);
    Window* find(const Form& form);

    std::map<WindowHandle, Window> windows_;
    WindowHandle nextHandle_ = 0x10;
    std::function<bool()> timersMayRest_;
    // Only the forms' own timers rest (the keyboard poll's); a timer started
    // for a task that comes and goes ticks until it is stopped.
    const std::function<bool()> neverRests_;
    std::map<Timer*, std::unique_ptr<RestingTimer>> timers_;
    Timer* keyPressTimer_ = nullptr;
    Timer* keyReleaseTimer_ = nullptr;
    MenuMirror menus_;
    bool hostShowsMenu_ = false;
    std::unique_ptr<PanelWindow> panel_;
};

}  // namespace rondu::ui::qt
