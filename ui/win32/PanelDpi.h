#pragma once
// The settings window's DPI: the calls of per-monitor awareness, looked up
// where the system has them, and the window's frame, for its layout
// (PanelLayout.cpp) and the rest of it (PanelWindow.cpp).
#include <windows.h>

#include <cstring>

#include "ui/win32/FormControls.h"

namespace rondu::ui::win32 {

// The calls of per-monitor DPI awareness (Windows 10, 1607 and later),
// looked up so that the program still starts on systems without them.
struct DpiCalls {
    DPI_AWARENESS_CONTEXT(WINAPI* setThreadContext)(DPI_AWARENESS_CONTEXT) = nullptr;
    DPI_AWARENESS_CONTEXT(WINAPI* windowContext)(HWND) = nullptr;
    UINT(WINAPI* windowDpi)(HWND) = nullptr;
    BOOL(WINAPI* parametersForDpi)(UINT, UINT, void*, UINT, UINT) = nullptr;
    BOOL(WINAPI* adjustForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
};

template <typename Call>
inline void load(HMODULE module, const char* name, Call& call) {
    const FARPROC found = GetProcAddress(module, name);
    static_assert(sizeof call == sizeof found);
    std::memcpy(&call, &found, sizeof call);  // a cast between function types warns
}

inline const DpiCalls& dpiCalls() {
    static const DpiCalls calls = [] {
        DpiCalls c;
        if (HMODULE user = GetModuleHandleW(L"user32.dll")) {
            load(user, "SetThreadDpiAwarenessContext", c.setThreadContext);
            load(user, "GetWindowDpiAwarenessContext", c.windowContext);
            load(user, "GetDpiForWindow", c.windowDpi);
            load(user, "SystemParametersInfoForDpi", c.parametersForDpi);
            load(user, "AdjustWindowRectExForDpi", c.adjustForDpi);
        }
        return c;
    }();
    return calls;
}

// While it lives, the thread makes and moves windows per-monitor aware (or,
// given a window, as aware as that window): the settings window alone is,
// the rest of the program keeps the manifest's system awareness.
class DpiScope {
public:
    explicit DpiScope(HWND window = nullptr) {
        const DpiCalls& calls = dpiCalls();
        if (!calls.setThreadContext) return;
        if (window && calls.windowContext) {
            previous_ = calls.setThreadContext(calls.windowContext(window));
            return;
        }
        previous_ = calls.setThreadContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
        if (!previous_) previous_ = calls.setThreadContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    }
    ~DpiScope() {
        if (previous_) dpiCalls().setThreadContext(previous_);
    }
    DpiScope(const DpiScope&) = delete;
    DpiScope& operator=(const DpiScope&) = delete;

private:
    DPI_AWARENESS_CONTEXT previous_ = nullptr;
};

inline UINT windowDpi(HWND hwnd) {
    const DpiCalls& calls = dpiCalls();
    const UINT dpi = calls.windowDpi ? calls.windowDpi(hwnd) : 0;
    return dpi ? dpi : static_cast<UINT>(screenDpi());
}

constexpr DWORD kWindowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;

}  // namespace rondu::ui::win32
