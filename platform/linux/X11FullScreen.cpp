#include "platform/linux/X11FullScreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace rondu::platform::linux_ {

struct X11FullScreen::Connection {
    Display* display = nullptr;
    Window root = 0;
    Window active = 0;  // followed for its state; 0 when none
    Atom activeWindow = 0, wmState = 0, fullScreen = 0, wmPid = 0;

    ~Connection() {
        if (display != nullptr) XCloseDisplay(display);
    }

    // One property of a window as 32-bit items; empty when it is not there.
    std::vector<unsigned long> property(Window window, Atom name, Atom type) const {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> items;
        if (XGetWindowProperty(display, window, name, 0, 1024, False, type, &actualType, &format, &count, &after,
                               &data) == Success &&
            data != nullptr && format == 32) {
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            items.assign(values, values + count);
        }
        if (data != nullptr) XFree(data);
        return items;
    }
};

namespace {

// A window that went away between two requests is no error of ours; Xlib's
// own handler would end the program over it.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::unique_ptr<X11FullScreen> X11FullScreen::open(std::string& error) {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        error = "no X display: DISPLAY is not set";
        return nullptr;
    }
    auto x = std::make_unique<Connection>();
    x->display = XOpenDisplay(nullptr);
    if (x->display == nullptr) {
        error = std::string("cannot open the X display \"") + name + "\"";
        return nullptr;
    }
    XSetErrorHandler(ignoreErrors);
    x->root = DefaultRootWindow(x->display);
    x->activeWindow = XInternAtom(x->display, "_NET_ACTIVE_WINDOW", False);
    x->wmState = XInternAtom(x->display, "_NET_WM_STATE", False);
    x->fullScreen = XInternAtom(x->display, "_NET_WM_STATE_FULLSCREEN", False);
    x->wmPid = XInternAtom(x->display, "_NET_WM_PID", False);
    XSelectInput(x->display, x->root, PropertyChangeMask);
    std::unique_ptr<X11FullScreen> watch(new X11FullScreen(std::move(x)));
    watch->followActiveWindow();
    return watch;
}

X11FullScreen::X11FullScreen(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

X11FullScreen::~X11FullScreen() = default;

void X11FullScreen::followActiveWindow() {
    const std::vector<unsigned long> active = x_->property(x_->root, x_->activeWindow, XA_WINDOW);
    const Window window = active.empty() ? 0 : static_cast<Window>(active[0]);
    if (window != x_->active) {
        if (x_->active != 0) XSelectInput(x_->display, x_->active, NoEventMask);
        x_->active = window;
        if (window != 0) XSelectInput(x_->display, window, PropertyChangeMask);
    }
    readState();
}

void X11FullScreen::readState() {
    fullScreen_ = false;
    if (x_->active == 0) return;
    const std::vector<unsigned long> pid = x_->property(x_->active, x_->wmPid, XA_CARDINAL);
    if (!pid.empty() && pid[0] == static_cast<unsigned long>(::getpid())) return;
    for (unsigned long state : x_->property(x_->active, x_->wmState, XA_ATOM))
        if (state == x_->fullScreen) fullScreen_ = true;
}

bool X11FullScreen::foregroundIsFullScreen() {
    Display* d = x_->display;
    bool activeChanged = false;
    bool stateChanged = false;
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type != PropertyNotify) continue;
        const XPropertyEvent& change = event.xproperty;
        if (change.window == x_->root && change.atom == x_->activeWindow) activeChanged = true;
        if (change.window == x_->active && change.atom == x_->wmState) stateChanged = true;
    }
    if (activeChanged) {
        followActiveWindow();
    } else if (stateChanged) {
        readState();
    }
    return fullScreen_;
}

}  // namespace rondu::platform::linux_
