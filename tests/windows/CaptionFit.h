#pragma once
// Whether the program's captions show whole in their places, measured as
// this system draws them: each text in the font the program gives its
// control (made here from the same description), plus the
// control's own decoration (a check box's box, a drop-down's arrow), within
// the control. Each problem goes to stderr naming the language, the
// control and its caption; true when there is none.
#include <windows.h>

#include <string>

namespace rondu::test {

// The controls shown now on a page of the settings window: labels, check
// boxes, buttons, the tabs, and every item of each drop-down list.
bool pageCaptionsFit(HWND window, const std::string& language, int page);
// Every label of the About window within its client area, counted from the
// side its text starts on (the right one when mirrored); its button's caption.
bool aboutCaptionsFit(HWND window, const std::string& language);
// The popup menu open now at most maxWidth pixels wide; its entries listed on stdout.
bool menuFits(HWND popup, const std::string& language, int maxWidth);

}  // namespace rondu::test
