#include "ui/win32/FormControls.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "base/win32/WideText.h"

namespace rondu::ui::win32 {

using base::wide;

namespace {
constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL: cmdOK is neither
}

int screenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

int twipsToPixels(int twips, int dpi) { return MulDiv(twips, dpi, 1440); }

HFONT makeFont(const Font& font, int dpi) {
    const int height = -static_cast<int>(std::lround(font.points * static_cast<float>(dpi) / 72.0f));
    return CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic, font.underline, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, wide(font.name).c_str());
}

// The room a label's text takes: its advance, and past it what the last
// letter draws beyond its own advance (a slash or an italic letter leans out
// by a pixel or so at larger sizes), which the control would clip.
SIZE textExtent(HWND window, HFONT font, const std::wstring& text) {
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    ABC last{};
    if (!text.empty() && GetCharABCWidthsW(dc, text.back(), text.back(), &last) && last.abcC < 0)
        extent.cx -= last.abcC;
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return extent;
}

HCURSOR makeCursor(HINSTANCE instance, const Cursor& cursor) {
    // Monochrome planes, rows padded to 16 bits: AND 1 + XOR 0 transparent,
    // AND 0 + XOR 0 black, AND 0 + XOR 1 white.
    const int stride = (cursor.width + 15) / 16 * 2;
    std::vector<BYTE> andPlane(static_cast<std::size_t>(stride * cursor.height), 0xFF);
    std::vector<BYTE> xorPlane(andPlane.size(), 0x00);
    for (int y = 0; y < cursor.height && y < static_cast<int>(cursor.rows.size()); ++y) {
        const std::string& row = cursor.rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < cursor.width && x < static_cast<int>(row.size()); ++x) {
            if (row[static_cast<std::size_t>(x)] == ' ') continue;
            const std::size_t byte = static_cast<std::size_t>(y * stride + x / 8);
            const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
            andPlane[byte] &= static_cast<BYTE>(~bit);
            if (row[static_cast<std::size_t>(x)] == '.') xorPlane[byte] |= bit;
        }
    }
    return CreateCursor(instance, cursor.hotX, cursor.hotY, cursor.width, cursor.height, andPlane.data(),
                        xorPlane.data());
}

FormControls::~FormControls() {
    for (HFONT f : fonts_) DeleteObject(f);
    for (auto& [description, handle] : cursors_) DestroyCursor(handle);
}

HFONT FormControls::font(const Font& description, int dpi) {
    fonts_.push_back(makeFont(description, dpi));
    return fonts_.back();
}

void FormControls::create(HINSTANCE instance, HWND parent, const std::vector<Control>& controls,
                          const Font& windowFont, HICON icon, int dpi) {
    int id = kFirstControlId;
    for (const Control& c : controls) {
        const std::wstring caption = wide(c.caption);
        int x = twipsToPixels(c.left, dpi), y = twipsToPixels(c.top, dpi);
        int w = twipsToPixels(c.width, dpi), h = twipsToPixels(c.height, dpi);
        HFONT f = font(c.font ? *c.font : windowFont, dpi);

        if (c.type == ControlType::Label && c.autoSize) {
            const SIZE extent = textExtent(parent, f, caption);
            w = extent.cx, h = extent.cy;
        }

        const wchar_t* cls = L"STATIC";
        DWORD style = WS_CHILD | WS_VISIBLE;
        switch (c.type) {
        case ControlType::Label: style |= SS_LEFT | SS_NOTIFY; break;
        case ControlType::Image: style |= SS_ICON | SS_NOTIFY; break;
        case ControlType::Button: cls = L"BUTTON", style |= BS_PUSHBUTTON; break;
        }
        if (c.tabStop) style |= WS_TABSTOP;

        HWND child = CreateWindowExW(0, cls, caption.c_str(), style, x, y, w, h, parent,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(f), FALSE);
        if (c.type == ControlType::Image && icon) SendMessageW(child, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);

        HCURSOR pointer = nullptr;
        if (c.pointer) {
            auto [it, made] = cursors_.try_emplace(c.pointer, nullptr);
            if (made) it->second = makeCursor(instance, *c.pointer);
            pointer = it->second;
        }
        children_.push_back({child, &c, pointer, f});
    }
}

int FormControls::neededWidth() const {
    long right = 0, margin = LONG_MAX;
    for (const Child& c : children_) {
        RECT r{};
        GetWindowRect(c.hwnd, &r);
        MapWindowPoints(nullptr, GetParent(c.hwnd), reinterpret_cast<POINT*>(&r), 2);
        right = std::max(right, r.right);
        margin = std::min(margin, r.left);
    }
    return children_.empty() ? 0 : static_cast<int>(right + std::max(0L, margin));
}

void FormControls::captionChanged(const Control& control) {
    for (const Child& c : children_) {
        if (c.control != &control) continue;
        const std::wstring caption = wide(control.caption);
        SetWindowTextW(c.hwnd, caption.c_str());
        if (control.type == ControlType::Label && control.autoSize) {
            const SIZE extent = textExtent(GetParent(c.hwnd), c.font, caption);
            SetWindowPos(c.hwnd, nullptr, 0, 0, extent.cx, extent.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        InvalidateRect(GetParent(c.hwnd), nullptr, TRUE);
    }
}

const Control* FormControls::control(HWND child) const {
    for (const Child& c : children_)
        if (c.hwnd == child) return c.control;
    return nullptr;
}

HCURSOR FormControls::pointer(HWND child) const {
    for (const Child& c : children_)
        if (c.hwnd == child) return c.pointer;
    return nullptr;
}

HBRUSH FormControls::colour(HDC dc, HWND child) const {
    const Control* c = control(child);
    COLORREF text = GetSysColor(COLOR_BTNTEXT);
    if (c && c->foreColor) text = RGB(c->foreColor->red, c->foreColor->green, c->foreColor->blue);
    SetTextColor(dc, text);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

HWND FormControls::firstTabStop() const {
    for (const Child& c : children_)
        if (c.control->tabStop) return c.hwnd;
    return nullptr;
}

}  // namespace rondu::ui::win32
