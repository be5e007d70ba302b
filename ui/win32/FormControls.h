#pragma once
// The child controls of a form, built from their descriptions: positions
// and sizes from twips to pixels at the screen's DPI, fonts by name and
// points, labels sized to their text where asked, text colours, and
// monochrome pointers made from their pixel rows.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "ui/Controls.h"

namespace rondu::ui::win32 {

int screenDpi();
int twipsToPixels(int twips, int dpi);
HCURSOR makeCursor(HINSTANCE instance, const Cursor& cursor);
HFONT makeFont(const Font& font, int dpi);
// The size of text in font, in pixels, as window's screen draws it.
SIZE textExtent(HWND window, HFONT font, const std::wstring& text);

class FormControls {
public:
    FormControls() = default;
    ~FormControls();
    FormControls(const FormControls&) = delete;
    FormControls& operator=(const FormControls&) = delete;

    void create(HINSTANCE instance, HWND parent, const std::vector<Control>& controls, const Font& windowFont,
               HICON icon, int dpi);
    // The control's caption changed: shown, and a label sized to it again.
    void captionChanged(const Control& control);
    // The client width, in pixels, that the controls need: a label sized to
    // its text may reach past the width designed, with a font that draws
    // wider than the designer's. As wide as the narrowest left margin on the right.
    int neededWidth() const;

    // The description behind a child window, nullptr for none of ours.
    const Control* control(HWND child) const;
    // The pointer to show over child, nullptr for the default arrow.
    HCURSOR pointer(HWND child) const;
    // WM_CTLCOLORSTATIC: the label's own colour on the window's background.
    HBRUSH colour(HDC dc, HWND child) const;
    HWND firstTabStop() const;

private:
    struct Child {
        HWND hwnd;
        const Control* control;
        HCURSOR pointer;
        HFONT font;
    };
    HFONT font(const Font& font, int dpi);

    std::vector<Child> children_;
    std::vector<HFONT> fonts_;
    std::map<const Cursor*, HCURSOR> cursors_;
};

}  // namespace rondu::ui::win32
