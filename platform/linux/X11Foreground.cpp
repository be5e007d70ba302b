#include "platform/linux/X11Foreground.h"

#include "platform/linux/Processes.h"
#include "platform/linux/X11Display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <climits>
#include <string_view>
#include <vector>

namespace rondu::platform::linux_ {
namespace {

// A window's property may hold anything any client put there: more than
// this many 32-bit units is never read (window lists, states and names are
// far shorter).
constexpr long kPropertyLongs = 1024;
// A window that went away between two requests is no error of ours; Xlib's
// own handler would end the program over it.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// Up to the first dot: a machine may be named with or without its domain.
std::string_view shortHostName(std::string_view name) { return name.substr(0, name.find('.')); }

}  // namespace

struct X11Foreground::Connection {
    Display* display = nullptr;
    Window root = 0;
    Window active = 0;  // followed for its properties; 0 when none
    Atom activeWindow = 0, wmState = 0, fullScreen = 0, wmPid = 0, utf8String = 0;

    ~Connection() {
        if (display != nullptr) XCloseDisplay(display);
    }

    // One property of a window as 32-bit items of the type asked for; empty
    // when it is not there or not such.
    std::vector<unsigned long> items(Window window, Atom name, Atom type) const {
        std::vector<unsigned long> result;
        read(window, name, type, [&](Atom actualType, int format, const unsigned char* data, unsigned long count) {
            if (actualType != type || format != 32) return;
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            result.assign(values, values + count);
        });
        return result;
    }

    // One text property of a window (STRING or UTF8_STRING), its NULs kept;
    // empty when it is not there or not text.
    std::string text(Window window, Atom name) const {
        std::string result;
        read(window, name, AnyPropertyType,
             [&](Atom actualType, int format, const unsigned char* data, unsigned long count) {
                 if ((actualType != XA_STRING && actualType != utf8String) || format != 8) return;
                 result.assign(reinterpret_cast<const char*>(data), count);
             });
        return result;
    }

    // Whether the window's client runs here, where its _NET_WM_PID means
    // this machine's process: by WM_CLIENT_MACHINE, taken as here when unset.
    bool onThisMachine(Window window) const {
        const std::string machine = text(window, XA_WM_CLIENT_MACHINE);
        if (machine.empty()) return true;
        char host[HOST_NAME_MAX + 1] = {};
        if (gethostname(host, sizeof host - 1) != 0) return true;
        return shortHostName(machine.c_str()) == shortHostName(host);
    }

private:
    template <class Take>
    void read(Window window, Atom name, Atom type, Take take) const {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, name, 0, kPropertyLongs, False, type, &actualType, &format, &count,
                               &after, &data) == Success &&
            data != nullptr)
            take(actualType, format, data, count);
        if (data != nullptr) XFree(data);
    }
};

std::unique_ptr<X11Foreground> X11Foreground::open(std::string& error) {
    auto x = std::make_unique<Connection>();
    x->display = openXDisplay(error);
    if (x->display == nullptr) return nullptr;
    XSetErrorHandler(ignoreErrors);
    x->root = DefaultRootWindow(x->display);
    x->activeWindow = XInternAtom(x->display, "_NET_ACTIVE_WINDOW", False);
    x->wmState = XInternAtom(x->display, "_NET_WM_STATE", False);
    x->fullScreen = XInternAtom(x->display, "_NET_WM_STATE_FULLSCREEN", False);
    x->wmPid = XInternAtom(x->display, "_NET_WM_PID", False);
    x->utf8String = XInternAtom(x->display, "UTF8_STRING", False);
    XSelectInput(x->display, x->root, PropertyChangeMask);
    std::unique_ptr<X11Foreground> foreground(new X11Foreground(std::move(x)));
    foreground->followActiveWindow();
    return foreground;
}

X11Foreground::X11Foreground(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

X11Foreground::~X11Foreground() = default;

void X11Foreground::followActiveWindow() {
    const std::vector<unsigned long> active = x_->items(x_->root, x_->activeWindow, XA_WINDOW);
    const Window window = active.empty() ? 0 : static_cast<Window>(active[0]);
    if (window != x_->active) {
        if (x_->active != 0) XSelectInput(x_->display, x_->active, NoEventMask);
        x_->active = window;
        // Before its properties are read, so that no change after the read is missed.
        if (window != 0) XSelectInput(x_->display, window, PropertyChangeMask);
    }
    readWindow();
}

void X11Foreground::readWindow() {
    own_ = false;
    fullScreen_ = false;
    pid_ = 0;
    instance_.clear();
    if (x_->active == 0) return;
    const std::vector<unsigned long> pid = x_->items(x_->active, x_->wmPid, XA_CARDINAL);
    if (!pid.empty() && pid[0] > 0 && pid[0] <= INT_MAX) {
        if (pid[0] == static_cast<unsigned long>(::getpid())) {
            own_ = true;
            return;
        }
        if (x_->onThisMachine(x_->active)) pid_ = pid[0];
    }
    for (unsigned long state : x_->items(x_->active, x_->wmState, XA_ATOM))
        if (state == x_->fullScreen) fullScreen_ = true;
    // WM_CLASS holds two strings, each ended by a NUL: the instance, then the class.
    const std::string wmClass = x_->text(x_->active, XA_WM_CLASS);
    instance_ = wmClass.substr(0, wmClass.find('\0'));
}

void X11Foreground::takeInChanges() {
    Display* d = x_->display;
    bool activeChanged = false;
    bool windowChanged = false;
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type != PropertyNotify) continue;
        const XPropertyEvent& change = event.xproperty;
        if (change.window == x_->root && change.atom == x_->activeWindow) activeChanged = true;
        if (change.window == x_->active &&
            (change.atom == x_->wmState || change.atom == x_->wmPid || change.atom == XA_WM_CLASS ||
             change.atom == XA_WM_CLIENT_MACHINE))
            windowChanged = true;
    }
    if (activeChanged) {
        followActiveWindow();
    } else if (windowChanged) {
        readWindow();
    }
}

bool X11Foreground::fullScreen() {
    takeInChanges();
    return fullScreen_;
}

std::string X11Foreground::programName() {
    takeInChanges();
    if (own_) return {};
    // Read from /proc when asked, never kept: the process that named itself
    // may end while its window stays.
    if (pid_ != 0) {
        std::string name = nameOfProcess(pid_);
        if (usableProgramName(name)) return name;
    }
    return usableProgramName(instance_) ? instance_ : std::string();
}

}  // namespace rondu::platform::linux_
