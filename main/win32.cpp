// The Windows program: hands the native toolkit and system to the core, then
// runs the message loop until the program ends.
// The seam's headers come first: windows.h turns some of their names into macros.
#include "app/Program.h"
#include "platform/win32/Win32System.h"
#include "ui/win32/Win32Toolkit.h"
#include "platform/win32/SingleInstance.h"

#include <string>

namespace {

// Diagnostics of a program without a console: a debugger (or DebugView, or
// Wine's debugstr channel) shows them.
void trace(const std::string& line) { OutputDebugStringA(("rondu: " + line + "\n").c_str()); }

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    using namespace rondu;
    // One copy per session (SingleInstance.h says what a session is): a later
    // start asks the running copy to open its settings window and ends,
    // before it makes a window of its own.
    platform::win32::SingleInstance oneCopy(ui::win32::Win32Toolkit::kHostClass);
    switch (oneCopy.outcome()) {
    case platform::win32::SingleInstance::Outcome::Asked:
        trace("already running; asked it to open its settings window");
        return 0;
    case platform::win32::SingleInstance::Outcome::NoAnswer:
        trace("already running, but it did not take the request to open its settings window: " + oneCopy.problem());
        return 1;
    case platform::win32::SingleInstance::Outcome::Unguarded:
        trace("cannot make sure that only one copy runs (" + oneCopy.problem() + "); starting without that check");
        break;
    case platform::win32::SingleInstance::Outcome::First:
        break;
    }

    ui::win32::Win32Toolkit toolkit(instance);
    platform::win32::Win32System system;
    system.onFollowMouseButtons([&toolkit](bool on) { toolkit.followMouseButtons(on); });
    app::Program program(toolkit, system);
    toolkit.onRegisteredMessage(platform::win32::openSettingsMessage(), [&program] {
        trace("a later start asked for the settings window");
        program.openSettings();
    });
    program.start();
    return toolkit.run();
}
