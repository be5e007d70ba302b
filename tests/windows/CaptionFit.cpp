// The core first: windows.h turns some of its names (the key codes) into macros.
#include "about/AboutLayout.h"
#include "app/Languages.h"

#include "CaptionFit.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DriverWindows.h"
#include "base/win32/WideText.h"
#include "ui/win32/FormControls.h"

namespace rondu::test {
namespace {

std::string shown(const std::wstring& text) { return base::utf8(text); }


// A font made as the program makes it, released with its owner.
struct OwnFont {
    HFONT font;
    explicit OwnFont(HFONT made) : font(made) {}
    ~OwnFont() { if (font) DeleteObject(font); }
    OwnFont(const OwnFont&) = delete;
    OwnFont& operator=(const OwnFont&) = delete;
};

// The settings window's: the system's message font (PanelDpi.cpp). Under
// Wine another process's WM_GETFONT answers nothing, so the driver makes
// the control's font itself from the same description.
HFONT messageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

// The text's size in that font, as the control's DC draws it; cx -1 when
// the font cannot be had.
SIZE extentIn(HWND control, HFONT font, const std::wstring& text, const RECT* wrapIn = nullptr) {
    SIZE extent{-1, -1};
    HDC dc = GetDC(control);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    if (old && wrapIn) {
        RECT r{0, 0, wrapIn->right - wrapIn->left, 0};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        extent = {r.right, r.bottom};
    } else if (old) {
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    }
    if (old) SelectObject(dc, old);
    ReleaseDC(control, dc);
    return extent;
}

// Pixels at 96 dpi scaled to the control's screen.
int scaled(HWND control, int pixels) {
    HDC dc = GetDC(control);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(control, dc);
    return MulDiv(pixels, dpi > 0 ? dpi : 96, 96);
}

// What a control draws around its text, in pixels: a check box its box and
// the gap after it, a push button its edges and focus rectangle, a
// drop-down list its arrow button, its edges and the field's inset.
int checkBoxDecoration() { return GetSystemMetrics(SM_CXMENUCHECK) + 2 * GetSystemMetrics(SM_CXEDGE); }
int buttonDecoration() { return 4 * GetSystemMetrics(SM_CXEDGE); }
int dropDownDecoration() { return GetSystemMetrics(SM_CXVSCROLL) + 4 * GetSystemMetrics(SM_CXEDGE); }
constexpr int kTabPadding = 6;  // a tab's room on each side of its text (the control's default)

bool fits(const std::string& language, const char* where, const wchar_t* what, const std::wstring& caption, long need,
          long room) {
    if (need >= 0 && need <= room) return true;
    if (need < 0)
        std::fprintf(stderr, "%s: %s: %ls \"%s\": its font could not be read\n", language.c_str(), where, what,
                     shown(caption).c_str());
    else
        std::fprintf(stderr, "%s: %s: %ls \"%s\" needs %ld px, has %ld\n", language.c_str(), where, what,
                     shown(caption).c_str(), need, room);
    return false;
}

bool pushButtonFits(HWND control, HFONT font, const std::string& language, const char* where) {
    const std::wstring caption = drawnCaption(textOf(control));
    RECT r{};
    GetClientRect(control, &r);
    return caption.empty() ||
           fits(language, where, L"button", caption, extentIn(control, font, caption).cx + buttonDecoration(), r.right);
}

// Memory in the program's process for a message that carries a pointer,
// which Windows takes from one process to another only for its own
// window messages, not for a common control's.
class ProgramMemory {
public:
    ProgramMemory(HWND window, std::size_t size) : size_(size) {
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id);
        if (process_) at_ = static_cast<char*>(VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    }
    ~ProgramMemory() {
        if (at_) VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    ProgramMemory(const ProgramMemory&) = delete;
    ProgramMemory& operator=(const ProgramMemory&) = delete;
    char* at(std::size_t offset) const { return at_ ? at_ + offset : nullptr; }
    bool write(std::size_t offset, const void* data, std::size_t size) const {
        return at_ && offset + size <= size_ && WriteProcessMemory(process_, at_ + offset, data, size, nullptr);
    }
    bool read(std::size_t offset, void* data, std::size_t size) const {
        return at_ && offset + size <= size_ && ReadProcessMemory(process_, at_ + offset, data, size, nullptr);
    }

private:
    HANDLE process_ = nullptr;
    char* at_ = nullptr;
    std::size_t size_;
};

bool emulated32() {
    const char* arch = std::getenv("RONDU_WINE_ARCH");
    return arch && std::strcmp(arch, "i686") == 0;
}

bool tabsFit(HWND tabs, HFONT font, const std::string& language, const char* where) {
    bool fine = true;
    RECT client{};
    GetClientRect(tabs, &client);
    constexpr std::size_t kTextLength = 256;
    constexpr std::size_t kTextAt = sizeof(TCITEMW), kRectAt = kTextAt + kTextLength * sizeof(wchar_t);
    const ProgramMemory memory(tabs, kRectAt + sizeof(RECT));
    const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[kTextLength] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = reinterpret_cast<wchar_t*>(memory.at(kTextAt));
        item.cchTextMax = kTextLength;
        RECT place{};
        // Under the emulated 32-bit Wine no process writes another's memory
        // (wineserver does it through ptrace, which qemu-user does not run):
        // the tabs are measured by the x86_64 run alone.
        if (i == 0 && !memory.write(0, &item, sizeof item) && emulated32()) {
            std::fprintf(stderr, "%s: %s: the tabs skipped under the emulated 32-bit Wine (qemu-user runs no ptrace, "
                                 "which reading another process's tab control needs)\n", language.c_str(), where);
            return true;
        }
        if (!memory.write(0, &item, sizeof item) ||
            !SendMessageW(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(memory.at(0))) ||
            !memory.read(kTextAt, text, sizeof text) ||
            !SendMessageW(tabs, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(memory.at(kRectAt))) ||
            !memory.read(kRectAt, &place, sizeof place)) {
            std::fprintf(stderr, "%s: %s: tab %d could not be read\n", language.c_str(), where, i);
            return false;
        }
        text[kTextLength - 1] = L'\0';
        const std::wstring caption = drawnCaption(text);
        fine &= fits(language, where, L"tab", caption, extentIn(tabs, font, caption).cx + 2 * scaled(tabs, kTabPadding),
                     place.right - place.left);
        // Past the control's edge a tab hides behind the scroll arrows.
        fine &= fits(language, where, L"tab (its right edge)", caption, place.right, client.right);
    }
    return fine;
}

bool dropDownFits(HWND box, HFONT font, const std::string& language, const char* where) {
    bool fine = true;
    RECT r{};
    GetClientRect(box, &r);
    const LRESULT count = SendMessageW(box, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring item(static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        item.resize(static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
        fine &= fits(language, where, L"drop-down item", item, extentIn(box, font, item).cx + dropDownDecoration(), r.right);
    }
    return fine;
}

}  // namespace

bool pageCaptionsFit(HWND window, const std::string& language, int page) {
    const std::string where = "page " + std::to_string(page);
    const OwnFont own(messageFont());
    const HFONT font = own.font;
    bool fine = true;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        const std::wstring cls = className(c);
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(c, GWL_STYLE));
        RECT r{};
        GetClientRect(c, &r);
        const std::wstring caption = drawnCaption(textOf(c));
        if (lstrcmpiW(cls.c_str(), WC_TABCONTROLW) == 0) {
            fine &= tabsFit(c, font, language, where.c_str());
        } else if (lstrcmpiW(cls.c_str(), L"ComboBox") == 0) {
            if ((style & 3) == CBS_DROPDOWNLIST) fine &= dropDownFits(c, font, language, where.c_str());
        } else if (lstrcmpiW(cls.c_str(), L"Button") == 0) {
            const DWORD type = style & BS_TYPEMASK;
            if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) fine &= pushButtonFits(c, font, language, where.c_str());
            else if (!caption.empty())
                fine &= fits(language, where.c_str(), L"check box", caption,
                             extentIn(c, font, caption).cx + checkBoxDecoration(), r.right);
        } else if (lstrcmpiW(cls.c_str(), L"Static") == 0 && !caption.empty()) {
            fine &= fits(language, where.c_str(), L"label", caption, extentIn(c, font, caption).cx, r.right);
        }
    }
    return fine;
}

bool aboutCaptionsFit(HWND window, const std::string& language) {
    const app::LanguageInfo* info = app::languageCoded(language);
    if (!info) {
        std::fprintf(stderr, "%s: no such language\n", language.c_str());
        return false;
    }
    // Its controls are made in the order of their descriptions, each in its
    // own font (FormControls.cpp).
    const std::vector<ui::Control> described = about::aboutControls(*info, typing::Hotkey{});
    const ui::WindowStyle style = about::aboutStyle(*info);
    RECT client{};
    GetClientRect(window, &client);
    bool fine = true;
    std::size_t index = 0;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT), ++index) {
        if (index >= described.size()) {
            std::fprintf(stderr, "%s: About has more controls than it describes\n", language.c_str());
            return false;
        }
        const ui::Control& control = described[index];
        const OwnFont own(ui::win32::makeFont(control.font ? *control.font : style.font, ui::win32::screenDpi()));
        const HFONT font = own.font;
        if (!IsWindowVisible(c)) continue;
        const std::wstring cls = className(c);
        if (lstrcmpiW(cls.c_str(), L"Button") == 0) {
            fine &= pushButtonFits(c, font, language, "About");
            continue;
        }
        const std::wstring caption = textOf(c);
        if (lstrcmpiW(cls.c_str(), L"Static") != 0 || caption.empty()) continue;
        const RECT place = clientPlace(window, c);
        // On one line from where it starts; or, where the label is made to
        // wrap, in the lines of its own box.
        const long start = place.left;
        const SIZE line = extentIn(c, font, caption);
        if (start >= 0 && line.cx >= 0 && start + line.cx <= client.right) continue;
        const SIZE wrapped = extentIn(c, font, caption, &place);
        if (wrapped.cx >= 0 && wrapped.cx <= place.right - place.left && wrapped.cy <= place.bottom - place.top &&
            start >= 0 && place.right <= client.right)
            continue;
        fits(language, "About", L"label", caption, start + line.cx, client.right);
        fine = false;
    }
    return fine;
}

bool menuFits(HWND popup, const std::string& language, int maxWidth) {
    RECT frame{};
    GetWindowRect(popup, &frame);
    const long width = frame.right - frame.left;
    // The entries, where this system lets another process read them.
    std::wstring widest;
    long widestWidth = 0;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMenuFont);
    HDC dc = GetDC(popup);
    HGDIOBJ old = SelectObject(dc, font);
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        const std::wstring entry = drawnCaption(text);
        SIZE extent{};
        GetTextExtentPoint32W(dc, entry.c_str(), static_cast<int>(entry.size()), &extent);
        std::printf("%s: menu entry \"%s\" %ld px\n", language.c_str(), shown(entry).c_str(), extent.cx);
        if (extent.cx > widestWidth) widest = entry, widestWidth = extent.cx;
    }
    SelectObject(dc, old);
    ReleaseDC(popup, dc);
    DeleteObject(font);
    std::printf("%s: the menu is %ld px wide\n", language.c_str(), width);
    if (width <= maxWidth) return true;
    std::fprintf(stderr, "%s: the menu is %ld px wide, more than %d; its widest entry \"%s\" (%ld px)\n",
                 language.c_str(), width, maxWidth, shown(widest).c_str(), widestWidth);
    return false;
}

}  // namespace rondu::test
