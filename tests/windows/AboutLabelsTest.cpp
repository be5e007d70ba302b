// The About window on the real toolkit, in this process (a font handle means
// nothing in another): every label shows its whole text in the font it is
// drawn in, inside the label and inside the window, also after the hotkey
// line changes to name any key with every modifier.
// The core's headers first: their key constants are macros in <windows.h>.
#include "about/frmAbout.h"
#include "platform/VirtualKeyNames.h"
#include "platform/win32/Win32System.h"
#include "ui/win32/Win32Toolkit.h"

#include <windows.h>

#include <cstdint>

#include <gtest/gtest.h>

#include "LabelFit.h"

namespace rondu {
namespace {

HWND windowOf(const ui::Form& form) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(form.hWnd())); }

TEST(AboutWindow, EveryLabelShowsItsWholeText) {
    ui::win32::Win32Toolkit toolkit(GetModuleHandleW(nullptr));
    platform::win32::Win32System system;
    about::frmAbout about(toolkit, system);
    about.Show();
    ASSERT_NE(windowOf(about), nullptr);
    EXPECT_TRUE(labelsFit(windowOf(about))) << "as it opens (the default hotkey)";
    for (const platform::NamedKey& key : platform::namedKeys()) {
        about.showHotkey(typing::Hotkey{key.code, true, true, true});
        EXPECT_TRUE(labelsFit(windowOf(about))) << "naming Ctrl Shift Alt + " << key.name;
    }
    about.Unload();
}

}  // namespace
}  // namespace rondu
