#pragma once
// Key presses and releases of the whole desktop as raw keyboard input on the
// hidden host window, for the key-press ticks, and mouse button presses and
// releases as raw mouse input while the buttons are followed:
//  - registered with RIDEV_INPUTSINK (usage page 1, usage 6 for the keyboard,
//    2 for the mouse), so presses are reported while other programs have the
//    focus; registered only while asked for, and removed again;
//  - a key-down of a physical key that is already down is the keyboard's
//    auto-repeat and no new press; a key-up of a key held is a release, of
//    a key not seen going down nothing; a key is told by its scan code, or by its
//    virtual-key code when the input carries no scan code (SendInput with
//    only wVk set), so that two such keys are still two keys;
//  - a mouse input that puts the left, right or middle button down is a
//    press, one that lets one up a release; motion, the wheel and the other
//    buttons are nothing (the poll reads only those three buttons);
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
    // Whether the mouse is registered too, now if started, else at the next start.
    void followMouseButtons(bool on);

    enum class Change { None, Press, Release };
    // What a WM_INPUT message's lParam holds: a new key or button press, a release.
    Change change(LPARAM input);
    // The same for the keyboard part of one input.
    Change change(const RAWKEYBOARD& key);
    bool newPress(const RAWKEYBOARD& key) { return change(key) == Change::Press; }
    // The same for the mouse part of one input.
    static Change change(const RAWMOUSE& mouse);

private:
    HWND host_ = nullptr;
    bool mouse_ = false;       // the buttons are followed
    std::set<unsigned> down_;  // keys held: see keyOf in the .cpp
};

}  // namespace rondu::ui::win32
