#pragma once
// What the driver's commands share about another process's windows: their
// text as shown, their class, their places in a parent's client area.
#include <windows.h>

#include <string>

namespace rondu::test {

// A window of the program's, found by its caption, or by its class given as
// "class:NAME" (a window whose caption follows its language); visible only,
// nullptr for none.
inline HWND windowCaptioned(const std::wstring& caption) {
    const std::wstring byClass = L"class:";
    HWND window = caption.rfind(byClass, 0) == 0 ? FindWindowW(caption.substr(byClass.size()).c_str(), nullptr)
                                                 : FindWindowW(nullptr, caption.c_str());
    return window && IsWindowVisible(window) ? window : nullptr;
}

inline std::wstring textOf(HWND control) {
    wchar_t text[1024] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(control, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &copied);
    return text;
}

// A caption as drawn: its access key's '&' left out, "&&" as "&".
inline std::wstring drawnCaption(const std::wstring& caption) {
    std::wstring drawn;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
        drawn += caption[i];
    }
    return drawn;
}

// A caption as a test names it: drawn, and without its access key's "(&S)".
inline std::wstring shownCaption(const std::wstring& caption) {
    std::wstring text = caption;
    if (text.size() >= 4 && text[text.size() - 4] == L'(' && text[text.size() - 3] == L'&' && text.back() == L')')
        text.resize(text.size() - 4);
    return drawnCaption(text);
}

inline std::wstring className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// In a mirrored parent the place is mirrored too: left is then the distance
// from the parent's right edge.
inline RECT clientPlace(HWND parent, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace rondu::test
