// The Linux program: the core over the Qt toolkit and the Linux system.
// It runs in the folder that holds config/ and sound/ (scripts/run starts
// it there).
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/Program.h"
#include "platform/linux/DesktopShell.h"
#include "platform/linux/LinuxSystem.h"
#include "ui/qt/PollRest.h"
#include "ui/qt/ProgramIcon.h"
#include "ui/qt/QtToolkit.h"

#include <X11/Xlib.h>

namespace {

// Qt aborts when it cannot reach a display; say what is missing instead.
bool displayReachable() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        std::fputs("rondu: no X display: DISPLAY is not set. Rondu needs an X11 desktop session "
                   "(or XWayland) to hear the keyboard and show its tray icon.\n", stderr);
        return false;
    }
    Display* display = XOpenDisplay(name);
    if (!display) {
        std::fprintf(stderr, "rondu: cannot open the X display \"%s\".\n", name);
        return false;
    }
    XCloseDisplay(display);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace rondu;
    if (!displayReachable()) return 1;
    // Keys are read from X, so the windows go there too, even under Wayland
    // (unless the user asked for a platform).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication application(argc, argv);
    QApplication::setApplicationName("rondu");
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ui::qt::programIcon());

    ui::qt::QtToolkit toolkit;
    platform::linux_::DesktopShell shell({
        [&toolkit](std::uint32_t window, int message, bool menuShownByHost) {
            toolkit.trayMessage(window, message, menuShownByHost);
        },
        [&toolkit](std::uint32_t) { return toolkit.trayMenu(); },
        [&toolkit](std::uint32_t icon) { return toolkit.icon(icon); },
    });
    platform::linux_::LinuxSystem system(shell);
    ui::qt::restPollWhileKeysQuiet(toolkit, system);
    app::Program program(toolkit, system);

    program.start();
    if (toolkit.ended()) return 0;
    return QApplication::exec();
}
