#pragma once
// The foreground window of an X11 desktop, the one that _NET_ACTIVE_WINDOW
// names on the root window, and what the comforts ask of it:
//  - whether it is full screen: _NET_WM_STATE_FULLSCREEN in its
//    _NET_WM_STATE, as the window manager sets it for a game, a film or a
//    slide show;
//  - the program it belongs to: the file name of the executable of its
//    _NET_WM_PID process (/proc/PID/exe, or /proc/PID/comm where exe cannot
//    be read, as for another user's process); where that process is not
//    there (none named, ended, or on another machine by WM_CLIENT_MACHINE),
//    the instance part of its WM_CLASS.
// The program's own windows (by _NET_WM_PID) are neither full screen nor
// named. A property of another type, format or size than the protocol's
// counts as not set.
//
// Also the programs with a window on the desktop, named the same way: the
// windows an EWMH window manager lists (_NET_CLIENT_LIST), or, without one,
// the clients of the top-level windows on screen (ICCCM's WM_STATE); panels
// and the desktop itself (by _NET_WM_WINDOW_TYPE) left out.
//
// Kept up to date from property changes of the root window and of the active
// window, taken in when asked: nothing is read while nothing changes, and an
// answer costs no round trip to the server. Its own connection, opened on
// first use.
#include <memory>
#include <string>
#include <vector>

namespace rondu::platform::linux_ {

class X11Foreground {
public:
    // nullptr when the X display cannot be opened (error says why).
    static std::unique_ptr<X11Foreground> open(std::string& error);
    ~X11Foreground();
    X11Foreground(const X11Foreground&) = delete;
    X11Foreground& operator=(const X11Foreground&) = delete;

    bool fullScreen();
    // "" when no window is active, the active one is the program's own, or
    // no usable name is found (one that could not be kept in a list of
    // names: a '|' or a control character).
    std::string programName();
    // Each once, in byte order; never this program.
    std::vector<std::string> windowPrograms();

private:
    struct Owner {
        bool own = false;       // this program's
        unsigned long pid = 0;  // 0: none named, or not of this machine
        std::string instance;   // of WM_CLASS
        std::string programName() const;
    };
    struct Connection;
    explicit X11Foreground(std::unique_ptr<Connection> connection);
    void takeInChanges();
    void followActiveWindow();
    void readWindow();

    std::unique_ptr<Connection> x_;
    // What the active window says of itself, read when it or they change.
    bool fullScreen_ = false;
    Owner owner_;
};

}  // namespace rondu::platform::linux_
