#include "tests/linux/desktop/WindowManagerRole.h"

#include <algorithm>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace rondu::test {
namespace {

Display* x(void* display) { return static_cast<Display*>(display); }

}  // namespace

WindowManagerRole::WindowManagerRole() : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    root_ = DefaultRootWindow(x(display_));
    activate(newWindow());
}

WindowManagerRole::~WindowManagerRole() {
    if (!display_) return;
    XDeleteProperty(x(display_), root_, atom("_NET_ACTIVE_WINDOW"));
    for (unsigned long window : windows_) XDestroyWindow(x(display_), window);
    XCloseDisplay(x(display_));
}

unsigned long WindowManagerRole::newWindow() {
    const Window window = XCreateSimpleWindow(x(display_), root_, 0, 0, 320, 200, 0, 0, 0);
    XMapWindow(x(display_), window);
    windows_.push_back(window);
    sync();
    return window;
}

void WindowManagerRole::destroy(unsigned long window) {
    XDestroyWindow(x(display_), window);
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    sync();
}

void WindowManagerRole::activate(unsigned long window) {
    if (window == 0) {
        XDeleteProperty(x(display_), root_, atom("_NET_ACTIVE_WINDOW"));
    } else {
        const Window active = window;
        XChangeProperty(x(display_), root_, atom("_NET_ACTIVE_WINDOW"), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&active), 1);
    }
    sync();
}

void WindowManagerRole::setFullScreen(bool on) {
    if (on) {
        setItems(window(), "_NET_WM_STATE", "ATOM", {std::uint32_t(atom("_NET_WM_STATE_FULLSCREEN"))});
    } else {
        setItems(window(), "_NET_WM_STATE", "ATOM", {});
    }
}

void WindowManagerRole::setItems(unsigned long window, const std::string& name, const std::string& type,
                                 const std::vector<std::uint32_t>& items) {
    // Xlib takes 32-bit items as longs.
    const std::vector<long> longs(items.begin(), items.end());
    XChangeProperty(x(display_), window, atom(name), atom(type), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(longs.data()), static_cast<int>(longs.size()));
    sync();
}

void WindowManagerRole::setBytes(unsigned long window, const std::string& name, const std::string& type,
                                 const std::string& bytes) {
    XChangeProperty(x(display_), window, atom(name), atom(type), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    sync();
}

unsigned long WindowManagerRole::atom(const std::string& name) { return XInternAtom(x(display_), name.c_str(), False); }

// Synced, not only flushed: once it returns the server has sent the change
// to everyone who follows it.
void WindowManagerRole::sync() { XSync(x(display_), False); }

unsigned long WindowManagerRole::selectionOwner(const std::string& selection) {
    return XGetSelectionOwner(x(display_), atom(selection));
}

void WindowManagerRole::killClient(unsigned long window) {
    XKillClient(x(display_), window);
    sync();
}

}  // namespace rondu::test
