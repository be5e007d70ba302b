// The key field of a key combination row: it takes the next combination
// pressed, Tab and Esc aside, and no text.
// The key names first: windows.h makes macros of the VK_ names.
#include "platform/VirtualKeyNames.h"
#include "ui/win32/PanelWindow.h"

#include <algorithm>

#include "ui/win32/PanelControls.h"

namespace rondu::ui::win32 {

using namespace panel;

namespace {

bool isModifier(WPARAM key) {
    switch (key) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU:
    case VK_LSHIFT: case VK_RSHIFT: case VK_LCONTROL: case VK_RCONTROL: case VK_LMENU: case VK_RMENU:
        return true;
    default:
        return false;
    }
}

// Whether the key field takes the key of msg: every key but a plain Tab or
// Shift+Tab (to the next control) and a plain Esc (the window's own).
bool fieldTakes(const MSG& msg) {
    const bool key = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    if (!key && !character) return false;
    if (down(VK_CONTROL) || down(VK_MENU)) return true;
    const WPARAM tab = key ? VK_TAB : L'\t', escape = key ? VK_ESCAPE : 0x1B;
    return msg.wParam != tab && (msg.wParam != escape || down(VK_SHIFT));
}

}  // namespace

// A press in the key field: the combination as the settings file writes it
// ("Ctrl+Alt+M"), the modifiers pressed alone passed over. The model takes
// it or says in the message line why not.
void PanelWindow::keyPressed(HWND field, WPARAM key) {
    if (isModifier(key)) return;
    const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.control == field; });
    if (row == rows_.end()) return;
    std::string combination;
    if (down(VK_CONTROL)) combination += "Ctrl+";
    if (down(VK_SHIFT)) combination += "Shift+";
    if (down(VK_MENU)) combination += "Alt+";
    const std::string_view keyName = platform::virtualKeyName(static_cast<int>(key));
    combination += keyName.empty() ? std::to_string(key) : std::string(keyName);
    const std::string name = row->name;
    model_.change(name, combination);
}

LRESULT CALLBACK PanelWindow::keyFieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR data) {
    auto* window = reinterpret_cast<PanelWindow*>(data);
    switch (message) {
    case WM_GETDLGCODE: {
        LRESULT code = DefSubclassProc(hwnd, message, wParam, lParam);
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && fieldTakes(*msg)) code |= DLGC_WANTALLKEYS | DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!(lParam & (1 << 30))) {  // not a repeat of a key held
            try {
                window->keyPressed(hwnd, wParam);
            } catch (...) {
            }
        }
        return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_SYSKEYUP:  // nor a beep, a mnemonic or the window menu
    case WM_PASTE:     // nor text from elsewhere
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_CONTEXTMENU:
        return 0;
    case WM_SETFOCUS: {
        // Waiting for a combination: empty, showing what to do.
        const LRESULT done = DefSubclassProc(hwnd, message, wParam, lParam);
        SetWindowTextW(hwnd, L"");
        return done;
    }
    case WM_KILLFOCUS:
        for (const Row& row : window->rows_)
            if (row.control == hwnd) setText(hwnd, row.shown.value);
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, keyFieldProc, id);
        break;
    default:
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace rondu::ui::win32
