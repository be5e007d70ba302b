// Quiet while full screen on a real X server: the test plays the window
// manager, naming its own window active and full screen through the
// _NET_ACTIVE_WINDOW / _NET_WM_STATE protocol, and types with XTest.
#include <algorithm>

#include "tests/linux/desktop/DesktopHarness.h"

// After GoogleTest and Qt: Xlib's macros (None, Bool, Status) would break them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace rondu::test {
namespace {

class WindowManagerRole {
public:
    WindowManagerRole() : display_(XOpenDisplay(nullptr)) {
        if (!display_) return;
        root_ = DefaultRootWindow(display_);
        window_ = XCreateSimpleWindow(display_, root_, 0, 0, 320, 200, 0, 0, 0);
        XMapWindow(display_, window_);
        const Atom active = atom("_NET_ACTIVE_WINDOW");
        XChangeProperty(display_, root_, active, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&window_), 1);
        XFlush(display_);
    }
    ~WindowManagerRole() {
        if (!display_) return;
        XDeleteProperty(display_, root_, atom("_NET_ACTIVE_WINDOW"));
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    bool ok() const { return display_ != nullptr; }

    void setFullScreen(bool on) {
        const Atom state = atom("_NET_WM_STATE");
        const Atom fullScreen = atom("_NET_WM_STATE_FULLSCREEN");
        if (on) {
            XChangeProperty(display_, window_, state, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&fullScreen), 1);
        } else {
            XChangeProperty(display_, window_, state, XA_ATOM, 32, PropModeReplace, nullptr, 0);
        }
        XFlush(display_);
    }

private:
    Atom atom(const char* name) { return XInternAtom(display_, name, False); }

    Display* display_;
    Window root_ = 0;
    Window window_ = 0;
};

TEST_F(DesktopTest, AFullScreenForegroundHoldsSoundsBackWhileQuietIsOn) {
    const auto letters = [&] {
        return std::count_if(system.commands.begin(), system.commands.end(), [](const std::string& c) {
            return c.rfind("open ", 0) == 0 && c.find("/letter.wav") != std::string::npos;
        });
    };
    const auto quietWhile = [](int ms) { waitUntil([] { return false; }, ms); };
    WindowManagerRole manager;
    ASSERT_TRUE(manager.ok());
    program.icon().mnuQuietFullscreen.click();
    quietWhile(300);  // the first tick reads the keyboard's start state

    manager.setFullScreen(true);
    ASSERT_TRUE(xdotool("key a"));
    quietWhile(400);
    EXPECT_EQ(letters(), 0) << "a key was heard while a full-screen window had the foreground";

    manager.setFullScreen(false);
    ASSERT_TRUE(xdotool("key a"));
    EXPECT_TRUE(waitUntil([&] { return letters() == 1; })) << "no sound once the window left full screen";

    program.icon().mnuQuietFullscreen.click();  // off: full screen changes nothing
    manager.setFullScreen(true);
    ASSERT_TRUE(xdotool("key a"));
    EXPECT_TRUE(waitUntil([&] { return letters() == 2; })) << "held back with the switch off";
}

}  // namespace
}  // namespace rondu::test
