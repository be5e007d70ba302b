#pragma once
// Key presses of the whole desktop as raw keyboard input on the hidden host
// window, for the key-press ticks:
//  - registered with RIDEV_INPUTSINK (usage page 1, usage 6), so presses are
//    reported while other programs have the focus; registered only while
//    asked for, and removed again;
//  - a key-down of a physical key that is already down is the keyboard's
//    auto-repeat and no new press;
//  - by the time WM_INPUT arrives the system has already updated the
//    asynchronous key state, so a tick run from it reads the press.
#include <windows.h>

#include <set>

namespace rondu::ui::win32 {

class RawKeyPresses {
public:
    RawKeyPresses() = default;
    ~RawKeyPresses() { stop(); }
    RawKeyPresses(const RawKeyPresses&) = delete;
    RawKeyPresses& operator=(const RawKeyPresses&) = delete;

    // False when the system refused the registration.
    bool start(HWND host);
    void stop();
    bool started() const { return host_ != nullptr; }

    // A WM_INPUT message's lParam: true when it holds a new key press.
    bool newPress(LPARAM input);

private:
    HWND host_ = nullptr;
    std::set<unsigned> down_;  // physical keys: scan code, 0x100 for the E0 prefix
};

}  // namespace rondu::ui::win32
