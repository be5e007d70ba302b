#include "LabelFit.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

std::wstring textOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool isLabel(HWND control) {
    wchar_t name[16] = {};
    GetClassNameW(control, name, 16);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    return lstrcmpiW(name, L"Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT;
}

// What the label's text needs: its width on one line, with the overhang of
// an italic last letter, and its height as the control draws it in its own
// width (SS_LEFT wraps at word breaks, and a line it has no room for is lost).
struct Needs {
    int width = 0;
    int height = 0;
};

Needs measure(HWND label, const std::wstring& text) {
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    Needs needs;
    SIZE line{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &line);
    needs.width = line.cx;
    ABC last{};
    if (!text.empty() && GetCharABCWidthsW(dc, text.back(), text.back(), &last) && last.abcC < 0)
        needs.width -= last.abcC;
    RECT client{};
    GetClientRect(label, &client);
    UINT flags = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS;
    if (GetWindowLongW(label, GWL_STYLE) & SS_NOPREFIX) flags |= DT_NOPREFIX;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, flags);
    needs.height = client.bottom - client.top;
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    return needs;
}

}  // namespace

bool labelsFit(HWND window) {
    RECT area{};
    GetClientRect(window, &area);
    bool fine = true;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const std::wstring text = textOf(c);
        if (!IsWindowVisible(c) || !isLabel(c) || text.empty()) continue;
        RECT place{}, client{};
        GetWindowRect(c, &place);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        GetClientRect(c, &client);
        const Needs needs = measure(c, text);
        std::printf("\"%ls\": %dx%d px of text in %ldx%ld, at %ld..%ld of %ld\n", text.c_str(), needs.width, needs.height,
                    client.right, client.bottom, place.left, place.right, area.right);
        const long shownRight = std::min(place.right, area.right);
        if (needs.height > client.bottom) {
            std::fprintf(stderr, "\"%ls\" wraps onto a line the label has no room for\n", text.c_str());
            fine = false;
        }
        if (place.left + needs.width > shownRight) {
            std::fprintf(stderr, "\"%ls\" is cut off at its right edge: %d px of text, %ld shown\n", text.c_str(),
                         needs.width, shownRight - place.left);
            fine = false;
        }
    }
    return fine;
}
