// The settings window's tooltips: a row's on its label and controls, a
// button's on it and, for a disabled button, which gets no mouse messages,
// over its place in the window.
#include "ui/win32/PanelWindow.h"

#include <commctrl.h>

#include "base/win32/WideText.h"

namespace rondu::ui::win32 {

using base::wide;

// Made with the rows: one tool for each button's place, empty until placeTips.
void PanelWindow::addButtonTips() {
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0,
                            0, 0, hwnd_, nullptr, instance_, nullptr);
    SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, MulDiv(320, static_cast<int>(dpi_), 96));
    UINT_PTR tip = kFirstButtonTip;
    for (const Row& row : rows_)
        for (std::size_t k = 0; k < row.buttons.size(); ++k) {
            TTTOOLINFOW info{};
            info.cbSize = sizeof info;
            info.uFlags = TTF_SUBCLASS;
            info.hwnd = hwnd_;
            info.uId = tip++;
            info.lpszText = const_cast<wchar_t*>(L"");
            SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        }
}

// Adds the tool the first time, then changes its text.
void PanelWindow::setTip(HWND tool, const std::string& text) {
    std::wstring wanted = wide(text);
    auto [known, added] = tipTexts_.try_emplace(tool);
    if (!added && known->second == wanted) return;
    known->second = wanted;
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = hwnd_;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = known->second.data();
    SendMessageW(tips_, added ? TTM_ADDTOOLW : TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

// A disabled button's tooltip shows over its place, where the window gets
// the mouse; nowhere for a button not shown, or one that takes the mouse.
void PanelWindow::placeTips() {
    UINT_PTR id = kFirstButtonTip;
    for (const Row& row : rows_)
        for (std::size_t k = 0; k < row.buttons.size(); ++k, ++id) {
            HWND button = row.buttons[k];
            TTTOOLINFOW info{};
            info.cbSize = sizeof info;
            info.uFlags = TTF_SUBCLASS;
            info.hwnd = hwnd_;
            info.uId = id;
            if (IsWindowVisible(button) && !IsWindowEnabled(button)) {
                GetWindowRect(button, &info.rect);
                MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&info.rect), 2);
            }
            std::wstring text = wide(k < row.shown.actions.size() ? row.shown.actions[k].tooltip : std::string());
            info.lpszText = text.data();
            SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
            SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
        }
}

}  // namespace rondu::ui::win32
