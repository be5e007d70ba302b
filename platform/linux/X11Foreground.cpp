#include "platform/linux/X11Foreground.h"

#include "platform/linux/Processes.h"
#include "platform/linux/X11Display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <climits>
#include <set>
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

// How deep below a top-level window a reparenting window manager puts the
// client's own window (in a frame, maybe in a frame within that).
constexpr int kFrameDepth = 3;

// Up to the first dot: a machine may be named with or without its domain.
std::string_view shortHostName(std::string_view name) { return name.substr(0, name.find('.')); }

}  // namespace

// Read from /proc when asked, never kept: the process that named itself
// may end while its window stays.
std::string X11Foreground::Owner::programName() const {
    if (own) return {};
    if (pid != 0) {
        std::string name = nameOfProcess(pid);
        if (usableProgramName(name)) return name;
    }
    return usableProgramName(instance) ? instance : std::string();
}

struct X11Foreground::Connection {
    Display* display = nullptr;
    Window root = 0;
    Window active = 0;  // followed for its properties; 0 when none
    Atom activeWindow = 0, wmState = 0, fullScreen = 0, wmPid = 0, utf8String = 0;
    Atom clientList = 0, icccmState = 0, windowType = 0, dockType = 0, desktopType = 0;

    Owner ownerOf(Window window) const {
        Owner owner;
        const std::vector<unsigned long> pid = items(window, wmPid, XA_CARDINAL);
        if (!pid.empty() && pid[0] > 0 && pid[0] <= INT_MAX) {
            if (pid[0] == static_cast<unsigned long>(::getpid())) {
                owner.own = true;
                return owner;
            }
            if (onThisMachine(window)) owner.pid = pid[0];
        }
        // WM_CLASS holds two strings, each ended by a NUL: the instance, then the class.
        const std::string wmClass = text(window, XA_WM_CLASS);
        owner.instance = wmClass.substr(0, wmClass.find('\0'));
        return owner;
    }

    // The windows of the desktop's programs, as an EWMH window manager lists
    // them; without one, the ICCCM's way: each top-level window on screen,
    // or the one with WM_STATE inside it where a window manager framed it
    // (with none, no window has WM_STATE, and the top-level window is the
    // client's own). Menus and tooltips (override-redirect) are none.
    std::vector<Window> clientWindows() const {
        const std::vector<unsigned long> listed = items(root, clientList, XA_WINDOW);
        if (!listed.empty()) return {listed.begin(), listed.end()};
        std::vector<Window> clients;
        for (Window top : children(root)) {
            XWindowAttributes seen{};
            if (!XGetWindowAttributes(display, top, &seen) || seen.override_redirect || seen.c_class != InputOutput ||
                seen.map_state != IsViewable)
                continue;
            const Window client = withState(top, kFrameDepth);
            clients.push_back(client != 0 ? client : top);
        }
        return clients;
    }

    // A panel or the desktop's background is never the window in front
    // that a quiet rule looks for.
    bool isDockOrDesktop(Window window) const {
        for (unsigned long type : items(window, windowType, XA_ATOM))
            if (type == dockType || type == desktopType) return true;
        return false;
    }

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
    std::vector<Window> children(Window window) const {
        Window root = 0, parent = 0, *list = nullptr;
        unsigned int count = 0;
        std::vector<Window> result;
        if (XQueryTree(display, window, &root, &parent, &list, &count) && list != nullptr)
            result.assign(list, list + count);
        if (list != nullptr) XFree(list);
        return result;
    }

    // The window or one below it, at most depth down, with WM_STATE; 0 for none.
    Window withState(Window window, int depth) const {
        bool has = false;
        read(window, icccmState, AnyPropertyType, [&](Atom, int, const unsigned char*, unsigned long) { has = true; });
        if (has) return window;
        if (depth == 0) return 0;
        for (Window child : children(window))
            if (const Window found = withState(child, depth - 1)) return found;
        return 0;
    }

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
    x->clientList = XInternAtom(x->display, "_NET_CLIENT_LIST", False);
    x->icccmState = XInternAtom(x->display, "WM_STATE", False);
    x->windowType = XInternAtom(x->display, "_NET_WM_WINDOW_TYPE", False);
    x->dockType = XInternAtom(x->display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    x->desktopType = XInternAtom(x->display, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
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
    fullScreen_ = false;
    owner_ = {};
    if (x_->active == 0) return;
    owner_ = x_->ownerOf(x_->active);
    if (owner_.own) return;
    for (unsigned long state : x_->items(x_->active, x_->wmState, XA_ATOM))
        if (state == x_->fullScreen) fullScreen_ = true;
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
    return owner_.programName();
}

// Asked afresh each time (a round trip per window): the settings window asks
// as it shows.
std::vector<std::string> X11Foreground::windowPrograms() {
    std::set<std::string> names;
    for (Window window : x_->clientWindows()) {
        if (x_->isDockOrDesktop(window)) continue;
        std::string name = x_->ownerOf(window).programName();
        if (!name.empty()) names.insert(std::move(name));
    }
    return {names.begin(), names.end()};
}

}  // namespace rondu::platform::linux_
