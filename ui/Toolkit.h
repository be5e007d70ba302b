#pragma once
// The toolkit seam: what the program needs of a window and menu toolkit.
// A backend implements the protected and pure virtual members; the rest is
// shared behaviour that every backend gets the same way.
#include <cstdint>

#include "ui/Controls.h"

namespace rondu::ui {

class Form;
class MenuItem;
class PanelModel;
class Timer;

// Thrown out of doEvents() when a handler run by the pump ended the
// program, so the interrupted handler stops at once instead of going on.
struct ProgramEnded {};

// Popup flags as the menu call takes them: 0 = left-aligned to the pointer,
// entries chosen with the left button; with kPopupRightToLeft the menu is
// mirrored, for a language written right to left (Windows' TPM_LAYOUTRTL).
constexpr int kPopupLeftAlignLeftButton = 0;
constexpr int kPopupRightToLeft = 0x8000;

class Toolkit {
public:
    virtual ~Toolkit() = default;

    // Windows: make the native window (hidden), show or hide it (showing
    // brings it to the front), destroy it.
    virtual WindowHandle createWindow(Form& form) = 0;
    virtual void setWindowVisible(Form& form, bool visible) = 0;
    virtual void destroyWindow(Form& form) = 0;
    // The handle of the program icon that the window carries.
    virtual std::uint32_t windowIcon(Form& form) = 0;
    // The same icon drawn dimmed, for a tray icon whose sounds are off; a
    // toolkit without one gives the plain icon.
    virtual std::uint32_t dimmedWindowIcon(Form& form) { return windowIcon(form); }

    virtual void startTimer(Timer& timer) = 0;
    virtual void stopTimer(Timer& timer) = 0;
    // While on, every new key press that the system reports (not an
    // auto-repeat), whichever program has the focus, calls the timer's
    // keyPressed() from the event loop, besides its ticks. Stopping the
    // timer turns it off.
    virtual void setKeyPressTicks(Timer& timer, bool on) = 0;
    // While on (and key-press ticks are on), a key release calls keyPressed()
    // too, so that its sound is not held back to the next tick. A backend
    // that cannot hear releases leaves them to the ticks.
    virtual void setKeyReleaseTicks(Timer& /*timer*/, bool /*on*/) {}

    // The caption of one of the controls of a loaded form changed (the
    // control is one of form.controls()).
    virtual void controlChanged(Form& /*form*/, const Control& /*control*/) {}

    // An entry's caption, check mark, visibility or children changed.
    virtual void menuChanged(const MenuItem& /*entry*/) {}
    // Opens the visible children of menu as a popup at the mouse position.
    virtual void popupMenu(Form& owner, MenuItem& menu, int flags, const MenuItem* defaultEntry) = 0;

    // The settings window, drawn from the model (ui/Panel.h): made the first
    // time, then shown and brought to the front each time. Esc and the close
    // box hide it.
    virtual void showPanel(PanelModel& model) = 0;
    // The system's file picker for a pack: a .zip or a pack's config.json,
    // owned by the settings window; "" when the user cancelled.
    virtual std::string choosePack(const std::string& caption) = 0;
    // A question with Yes and No, owned by the settings window: true for Yes.
    virtual bool confirm(const std::string& caption, const std::string& question) = 0;

    // Processes the pending window events, then returns.
    void doEvents();
    // Ends the program at once: every window goes away, no further handler runs.
    void end();
    bool ended() const { return ended_; }

protected:
    virtual void pumpEvents() = 0;
    virtual void quit() = 0;

private:
    bool ended_ = false;
};

}  // namespace rondu::ui
