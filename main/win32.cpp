// The Windows program: hands the native toolkit and system to the core, then
// runs the message loop until the program ends.
// The seam's headers come first: windows.h turns some of their names into macros.
#include "app/Program.h"
#include "platform/win32/Win32System.h"
#include "ui/win32/Win32Toolkit.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    rondu::ui::win32::Win32Toolkit toolkit(instance);
    rondu::platform::win32::Win32System system;
    system.onFollowMouseButtons([&toolkit](bool on) { toolkit.followMouseButtons(on); });
    rondu::app::Program program(toolkit, system);
    program.start();
    return toolkit.run();
}
