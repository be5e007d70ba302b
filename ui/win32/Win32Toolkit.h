#pragma once
// The toolkit seam on native Win32 (user32, gdi32):
//  - forms as top-level windows: the hidden host (no caption, border or
//    taskbar entry, disabled for input) and ordinary dialog-framed windows
//    built from their control descriptions (see FormControls.h);
//  - timers with SetTimer; key-press (and key-release) ticks from raw
//    keyboard input on the host, and from raw mouse input while the system
//    follows the mouse buttons (RawKeyPresses); mouse moves delivered in
//    twips for the host;
//  - the popup menu rebuilt from the menu tree each time it opens;
//  - a registered window message that the hidden host answers, for requests
//    from other programs (a later start of this one);
//  - the settings window (PanelWindow), its pack picker and its questions;
//  - the message loop, DoEvents-style pumping and ending.
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/Form.h"
#include "ui/Menu.h"
#include "ui/Toolkit.h"
#include "ui/win32/FormControls.h"
#include "ui/win32/PanelWindow.h"
#include "ui/win32/RawKeyPresses.h"

namespace rondu::ui::win32 {

class Win32Toolkit : public Toolkit {
public:
    explicit Win32Toolkit(HINSTANCE instance);
    ~Win32Toolkit() override;

    WindowHandle createWindow(Form& form) override;
    void setWindowVisible(Form& form, bool visible) override;
    void destroyWindow(Form& form) override;
    std::uint32_t windowIcon(Form& form) override;
    std::uint32_t dimmedWindowIcon(Form& form) override;
    void startTimer(Timer& timer) override;
    void stopTimer(Timer& timer) override;
    void setKeyPressTicks(Timer& timer, bool on) override;
    void setKeyReleaseTicks(Timer& timer, bool on) override;
    void popupMenu(Form& owner, MenuItem& menu, int flags, const MenuItem* defaultEntry) override;
    void controlChanged(Form& form, const Control& control) override;
    void showPanel(PanelModel& model) override;
    std::string choosePack(const std::string& caption) override;
    bool confirm(const std::string& caption, const std::string& question) override;

    // While on, a mouse button press (and release) runs the key-press ticks
    // as a key does. The system seam asks for it (Win32System::followMouseButtons).
    void followMouseButtons(bool on) { keyPresses_.followMouseButtons(on); }

    // The hidden host answers message (from RegisterWindowMessage) TRUE once
    // handler has run; other windows leave it to the default procedure.
    void onRegisteredMessage(UINT message, std::function<void()> handler) {
        registeredMessage_ = message;
        registeredHandler_ = std::move(handler);
    }

    // Runs the message loop until the program ends; returns the exit code.
    int run();

    // Class names, so outside tools (and the tests) can find the windows.
    static constexpr const wchar_t* kHostClass = L"RonduHost";
    static constexpr const wchar_t* kFormClass = L"RonduForm";

protected:
    void pumpEvents() override;
    void quit() override;

private:
    struct NativeWindow {
        Form* form = nullptr;
        HWND hwnd = nullptr;
        FormControls controls;
    };
    struct TimerSlot {
        HWND hwnd;
        UINT_PTR id;
    };

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(NativeWindow& window, UINT message, WPARAM wParam, LPARAM lParam);
    void dispatch(MSG& msg);
    NativeWindow* find(HWND hwnd);
    NativeWindow* find(const Form& form);
    HWND owner();
    HMENU buildMenu(const MenuItem& menu, const MenuItem* defaultEntry);
    static void fitControls(HWND hwnd, const FormControls& controls);

    HINSTANCE instance_;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    HICON dimmedIcon_ = nullptr;  // the small icon greyed; none where the build has no icon
    UINT taskbarCreated_ = 0;
    HWND owner_ = nullptr;  // hidden owner that keeps forms out of the taskbar
    std::map<HWND, std::unique_ptr<NativeWindow>> windows_;
    std::map<const Timer*, TimerSlot> timers_;
    std::map<UINT_PTR, Timer*> timerIds_;
    UINT_PTR nextTimerId_ = 1;
    RawKeyPresses keyPresses_;
    Timer* keyPressTimer_ = nullptr;
    Timer* keyReleaseTimer_ = nullptr;  // releases tick too while it is keyPressTimer_
    std::map<UINT, MenuItem*> menuCommands_;
    UINT registeredMessage_ = 0;
    std::function<void()> registeredHandler_;
    std::unique_ptr<PanelWindow> panel_;  // made when first shown
};

}  // namespace rondu::ui::win32
