// The Linux program: chooses the display, then hands the Qt toolkit and the
// Linux system to the core. It runs in the folder that holds config/ and
// sound/ (scripts/run starts it there).
#include <QApplication>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/Program.h"
#include "base/Diagnostics.h"
#include "platform/linux/DisplayChoice.h"
#include "platform/linux/LinuxSystem.h"
#include "platform/linux/SingleInstance.h"
#include "platform/linux/X11Display.h"
#include "ui/qt/DesktopShell.h"
#include "ui/qt/DeviceEvents.h"
#include "ui/qt/InstanceRequests.h"
#include "ui/qt/KeyInput.h"
#include "ui/qt/ProgramIcon.h"
#include "ui/qt/QtToolkit.h"

#include <X11/Xlib.h>

namespace {

// Also the text of the manual page (cmake/ManPage.cmake): the usage lines,
// a blank line, the rest.
constexpr const char* kHelp = R"(usage: rondu [-h | --help | --version]

Rondu sits in the notification area and plays a short sound whenever you
type, in whatever program has the keyboard. It reads its settings from
config/sound.ini and its sound schemes from the folders under sound/, both
in the folder it is started in; rondu-launch keeps such a folder for each
user and starts it there. A left click on its icon shows the About window,
a right click its menu: sounds off and on, the scheme, the settings window,
Close. Ctrl+Shift+F12 (unless set otherwise) mutes and unmutes. A second
start in the same session asks the running copy to open its settings
window, and ends.

  -h, --help   print this help and end
  --version    print the version and end

Environment:
  QT_QPA_PLATFORM  xcb or wayland: the display to use (by default X11 when
                   DISPLAY answers, else Wayland, where the keys are read
                   from /dev/input: that needs the user in the input group)
)";

bool xDisplayOpens(const std::string& name) {
    if (name.empty()) return false;
    std::string unused;
    Display* display = rondu::platform::linux_::openXDisplay(unused, name.c_str());
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace rondu;
    namespace session = platform::linux_;
    const std::string_view only = argc == 2 ? argv[1] : "";
    if (only == "-h" || only == "--help") return std::fputs(kHelp, stdout) < 0;
    if (only == "--version") return std::printf("rondu %s\n", RONDU_VERSION) < 0;
    // Every diagnostic line goes to stderr, from whichever thread says it.
    base::setReportSink(base::reportToStderr);
    // Qt aborts when it cannot reach its display: pick one that answers, or
    // say what is missing instead. X first, since keys are heard from every
    // program there; Wayland without X reads the keyboard devices.
    const session::SessionEnvironment environment = session::SessionEnvironment::ofThisProcess();
    const session::DisplayChoice display = session::chooseDisplay(
        environment, xDisplayOpens(environment.display),
        session::waylandDisplayAnswers(environment.waylandDisplay, qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString()));
    if (display.platform.empty()) {
        base::report("rondu: " + display.refusal);
        return 1;
    }
    // One copy per session (SingleInstance.h says what a session is): a later
    // start asks the running copy to open its settings window and ends,
    // before Qt is started for nothing.
    const bool wayland = display.platform == "wayland";
    session::SingleInstance instance(session::instanceFolderOfThisProcess(),
                                     session::instanceName(display.platform,
                                                           wayland ? environment.waylandDisplay : environment.display));
    switch (instance.outcome()) {
    case session::SingleInstance::Outcome::Asked:
        base::report("rondu: already running; asked it to open its settings window");
        return 0;
    case session::SingleInstance::Outcome::NoAnswer:
        base::report("rondu: already running, but it did not take the request to open its settings window: " +
                        instance.problem());
        return 1;
    case session::SingleInstance::Outcome::Unguarded:
        base::report("rondu: cannot make sure that only one copy runs (" + instance.problem() +
                        "); starting without that check");
        break;
    case session::SingleInstance::Outcome::First:
        if (!instance.problem().empty()) base::report("rondu: " + instance.problem());
        break;
    }

    // Unless the user asked for a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", display.platform.c_str());

    QApplication application(argc, argv);
    QApplication::setApplicationName("rondu");
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ui::qt::programIcon());

    ui::qt::QtToolkit toolkit;
    ui::qt::DesktopShell shell({
        [&toolkit](std::uint32_t window, int message, bool menuShownByHost) {
            toolkit.trayMessage(window, message, menuShownByHost);
        },
        [&toolkit](std::uint32_t) { return toolkit.trayMenu(); },
        [&toolkit](std::uint32_t icon) { return toolkit.icon(icon); },
    });
    platform::linux_::LinuxSystem system(shell);
    ui::qt::KeyInput keyInput(toolkit, system);
    ui::qt::DeviceEvents deviceEvents(system);
    app::Program program(toolkit, system);
    ui::qt::InstanceRequests requests(instance, [&program] {
        base::report("rondu: a later start asked for the settings window");
        program.openSettings();
    });

    program.start();
    if (toolkit.ended()) return 0;
    return QApplication::exec();
}
