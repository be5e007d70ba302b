#pragma once
// Key presses and releases of the whole desktop as raw keyboard input on the
// hidden host window, for the key-press ticks:
//  - registered with RIDEV_INPUTSINK (usage page 1, usage 6), so presses are
//    reported while other programs have the focus; registered only while
//    asked for, and removed again;
//  - a key-down of a physical key that is already down is the keyboard's
//    auto-repeat and no new press; a key-up of a key held is a release, of
//    a key not seen going down nothing; a key is told by its scan code, or by its
//    virtual-key code when the input carries no scan code (SendInput with
//    only wVk set), so that two such keys are still two keys;
//  - by the time WM_INPUT arrives the system has already updated the
//    asynchronous key state, so a tick run from it reads the press. (Wine 8
//    keeps a per-thread copy of that state for 50 ms after each read from
//    its server, so there a press soon after the last tick's reads is only
//    seen by the next timer tick.)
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

    enum class Change { None, Press, Release };
    // What a WM_INPUT message's lParam holds: a new key press, a release.
    Change change(LPARAM input);
    // The same for the keyboard part of one input.
    Change change(const RAWKEYBOARD& key);
    bool newPress(const RAWKEYBOARD& key) { return change(key) == Change::Press; }

private:
    HWND host_ = nullptr;
    std::set<unsigned> down_;  // keys held: see keyOf in the .cpp
};

}  // namespace rondu::ui::win32
