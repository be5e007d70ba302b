// The key names first: windows.h makes macros of the VK_ names.
#include "packs/ConfigNames.h"
#include "platform/VirtualKeyNames.h"
#include "ui/win32/PanelWindow.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/win32/WideText.h"
#include "ui/win32/FormControls.h"

namespace rondu::ui::win32 {

using platform::win32::utf8;
using platform::win32::wide;

namespace {

// Control ids: a row's controls from kFirstRowId on, kIdsPerRow to a row:
// the control, its field, then its buttons.
constexpr int kFirstRowId = 100;
constexpr int kIdsPerRow = 16;
constexpr int kControlPart = 0, kFieldPart = 1, kFirstButtonPart = 2;
constexpr int kCancelId = 50;  // clear of IDOK and IDCANCEL
// Posted to itself: the window draws the model again once the message that
// posted it is done with.
constexpr UINT kRedrawLater = WM_APP + 1;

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
void load(HMODULE module, const char* name, Call& call) {
    const FARPROC found = GetProcAddress(module, name);
    static_assert(sizeof call == sizeof found);
    std::memcpy(&call, &found, sizeof call);  // a cast between function types warns
}

const DpiCalls& dpiCalls() {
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

UINT windowDpi(HWND hwnd) {
    const DpiCalls& calls = dpiCalls();
    const UINT dpi = calls.windowDpi ? calls.windowDpi(hwnd) : 0;
    return dpi ? dpi : static_cast<UINT>(screenDpi());
}

constexpr DWORD kWindowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;

std::wstring windowText(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void setText(HWND hwnd, const std::string& text) {
    const std::wstring now = wide(text);
    if (windowText(hwnd) != now) SetWindowTextW(hwnd, now.c_str());
}

void fill(HWND list, UINT reset, UINT add, const std::vector<std::string>& items) {
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, reset, 0, 0);
    for (const std::string& item : items)
        SendMessageW(list, add, 0, reinterpret_cast<LPARAM>(wide(item).c_str()));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

int indexOf(const std::vector<std::string>& items, const std::string& item) {
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// The item a list box has selected, "" for none.
std::string selectedItem(HWND list, const std::vector<std::string>& items) {
    if (!list) return {};
    const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
    return index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[static_cast<std::size_t>(index)]
                                                                         : std::string();
}

bool down(int key) { return GetKeyState(key) < 0; }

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

PanelWindow::PanelWindow(HINSTANCE instance, HWND owner, PanelModel& model, HICON bigIcon, HICON smallIcon)
    : instance_(instance), model_(model) {
    static const ATOM registered = [instance] {
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof cls;
        cls.lpfnWndProc = windowProc;
        cls.hInstance = instance;
        cls.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
        cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        cls.lpszClassName = kClass;
        return RegisterClassExW(&cls);
    }();
    (void)registered;
    INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&classes);

    // Made on the screen of the pointer, which has just chosen the tray
    // menu's entry, so that it takes that screen's DPI from the start.
    POINT pointer{};
    GetCursorPos(&pointer);
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY), &screen);
    const DpiScope aware;
    hwnd_ = CreateWindowExW(kWindowExStyle, kClass, L"", kWindowStyle, screen.rcWork.left, screen.rcWork.top, 100,
                            100, owner, nullptr, instance, this);
    if (!hwnd_) return;
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    DragAcceptFiles(hwnd_, TRUE);
    dpi_ = windowDpi(hwnd_);
    setFont();
    model_.onChange = [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) redraw();
    };
    redraw();
    RECT frame{};
    GetWindowRect(hwnd_, &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const RECT& work = screen.rcWork;
    SetWindowPos(hwnd_, nullptr, work.left + std::max(0L, (work.right - work.left - width) / 2),
                 work.top + std::max(0L, (work.bottom - work.top - height) / 2), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

PanelWindow::~PanelWindow() {
    alive_.reset();  // the model may outlive the window: its onChange now does nothing
    if (hwnd_) DestroyWindow(hwnd_);
    if (font_) DeleteObject(font_);
}

void PanelWindow::show() {
    if (!hwnd_) return;
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd_);
    if (!focus_ || !IsChild(hwnd_, focus_)) focus_ = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
    if (focus_) SetFocus(focus_);
}

LRESULT CALLBACK PanelWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* window = reinterpret_cast<PanelWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!window || !window->hwnd_) return DefWindowProcW(hwnd, message, wParam, lParam);
    try {
        return window->handle(message, wParam, lParam);
    } catch (...) {
        // Nothing may unwind through the system's frames.
        return 0;
    }
}

LRESULT PanelWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_HSCROLL:
        // A trackbar: its number follows the thumb; the level changes when
        // the thumb is let go, or at once on a key or a click beside it.
        for (Row& row : rows_) {
            if (row.control != reinterpret_cast<HWND>(lParam) || row.kind != RowKind::Level) continue;
            const int level = static_cast<int>(SendMessageW(row.control, TBM_GETPOS, 0, 0));
            SetWindowTextW(row.field, std::to_wstring(level).c_str());
            if (LOWORD(wParam) != TB_THUMBTRACK && std::to_string(level) != row.shown.value) {
                const std::string name = row.name;
                model_.change(name, std::to_string(level));
            }
            break;
        }
        return 0;
    case WM_DROPFILES:
        dropped(reinterpret_cast<HDROP>(wParam));
        return 0;
    case kRedrawLater:
        redraw();
        return 0;
    case WM_ACTIVATE:
        // As a dialog does: the focus leaves with the window and comes back
        // to the same control.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (HWND focus = GetFocus(); focus && IsChild(hwnd_, focus)) focus_ = focus;
        } else if (focus_ && IsChild(hwnd_, focus_)) {
            SetFocus(focus_);
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        dpi_ = HIWORD(wParam);
        setFont();
        layout();
        RECT frame{};
        GetWindowRect(hwnd_, &frame);
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, frame.right - frame.left,
                     frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETNONCLIENTMETRICS) {
            setFont();
            layout();
        }
        break;
    case WM_CLOSE:
        ShowWindow(hwnd_, SW_HIDE);
        return 0;
    case WM_SHOWWINDOW:
        // Hidden by a call (Esc, the close box), not with its owner, nor
        // as the window goes.
        if (!wParam && lParam == 0 && alive_) model_.hidden();
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void PanelWindow::command(WORD id, WORD code, HWND child) {
    if (id == IDCANCEL) {  // Esc
        ShowWindow(hwnd_, SW_HIDE);
        return;
    }
    if (id == IDOK) {
        // Enter: on a button it presses it; in a row's combo box, the row's
        // first button (adding the name typed); in a choice's list, it
        // chooses the selected item.
        HWND focus = GetFocus();
        for (Row& row : rows_) {
            if (row.kind == RowKind::Choice && focus == row.control) {
                const std::string item = selectedItem(row.control, row.shown.items);
                const std::string name = row.name;
                if (!item.empty()) model_.change(name, item);
                return;
            }
            if (row.field && (focus == row.field || IsChild(row.field, focus)) && !row.buttons.empty()) {
                command(static_cast<WORD>(GetDlgCtrlID(row.buttons.front())), BN_CLICKED, row.buttons.front());
                return;
            }
        }
        const LRESULT kind = focus && IsChild(hwnd_, focus) ? SendMessageW(focus, WM_GETDLGCODE, 0, 0) : 0;
        if (kind & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
            command(static_cast<WORD>(GetDlgCtrlID(focus)), BN_CLICKED, focus);
        return;
    }
    if (id == kCancelId) {
        if (code == BN_CLICKED) model_.cancel();
        return;
    }
    if (id < kFirstRowId || !child) return;
    const std::size_t index = static_cast<std::size_t>((id - kFirstRowId) / kIdsPerRow);
    const int part = (id - kFirstRowId) % kIdsPerRow;
    if (index >= rows_.size()) return;
    // The model redraws from inside these calls: take what it needs first.
    const Row& row = rows_[index];
    const std::string name = row.name;
    if (part == kControlPart && row.kind == RowKind::Switch && code == BN_CLICKED) {
        const bool on = SendMessageW(row.control, BM_GETCHECK, 0, 0) == BST_CHECKED;
        model_.change(name, on ? "1" : "0");
    } else if (part == kControlPart && row.kind == RowKind::Choice && code == LBN_DBLCLK) {
        // A click highlights (what the buttons take); a double click or Enter chooses.
        const std::string item = selectedItem(row.control, row.shown.items);
        if (!item.empty()) model_.change(name, item);
    } else if (part == kControlPart && row.kind == RowKind::Choice && code == LBN_SELCHANGE) {
        const std::string item = selectedItem(row.control, row.shown.items);
        if (!item.empty()) model_.select(name, item);
    } else if (part == kControlPart && row.kind == RowKind::Pick) {
        // Chosen by a click or Enter in its open list, or at once by a key on
        // the closed box; going through the open list chooses nothing yet.
        // Once the list has closed, the box shows the model's choice again:
        // the one made, or, after Esc, the one before.
        if (code == CBN_CLOSEUP) {
            PostMessageW(hwnd_, kRedrawLater, 0, 0);
            return;
        }
        const LRESULT index = SendMessageW(row.control, CB_GETCURSEL, 0, 0);
        const bool dropped = SendMessageW(row.control, CB_GETDROPPEDSTATE, 0, 0);
        const bool chosen = code == CBN_SELENDOK || (code == CBN_SELCHANGE && !dropped);
        if (chosen && index >= 0 && std::to_string(index) != row.shown.value)
            model_.change(name, std::to_string(index));
    } else if (part >= kFirstButtonPart && code == BN_CLICKED) {
        const bool listed = row.kind == RowKind::Choice || row.kind == RowKind::Names;
        const std::string selected = listed ? selectedItem(row.control, row.shown.items) : std::string();
        const std::string typed = row.kind == RowKind::Names ? utf8(windowText(row.field)) : std::string();
        model_.act(name, part - kFirstButtonPart, selected, typed);
    }
}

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
        return 0;
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, keyFieldProc, id);
        break;
    default:
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

void PanelWindow::dropped(HDROP drop) {
    std::vector<std::string> paths;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        if (!path.empty()) paths.push_back(utf8(path));
    }
    DragFinish(drop);
    if (!paths.empty()) model_.drop(paths);
}

void PanelWindow::redraw() {
    if (!hwnd_) return;
    const DpiScope aware(hwnd_);
    const Panel& panel = model_.panel();
    setText(hwnd_, panel.caption);
    bool sameRows = rows_.size() == panel.rows.size();
    for (std::size_t i = 0; sameRows && i < rows_.size(); ++i) {
        const PanelRow& now = panel.rows[i];
        sameRows = rows_[i].name == now.name && rows_[i].kind == now.kind &&
                   rows_[i].shown.actions.size() == now.actions.size();
    }
    bool moved = !sameRows;
    if (!sameRows) makeRows(panel);
    for (std::size_t i = 0; i < rows_.size(); ++i) moved |= update(rows_[i], panel.rows[i]);
    moved |= updateFooter(panel);
    if (moved) layout();
}

// The rows' controls, in the order Tab visits them, then the footer's.
void PanelWindow::makeRows(const Panel& panel) {
    const HWND focus = GetFocus();
    if (focus && IsChild(hwnd_, focus)) SetFocus(hwnd_);
    focus_ = nullptr;
    for (Row& row : rows_)
        for (HWND hwnd : {row.label, row.control, row.field})
            if (hwnd) DestroyWindow(hwnd);
    for (Row& row : rows_)
        for (HWND button : row.buttons) DestroyWindow(button);
    for (HWND hwnd : {rule_, message_, progress_, cancel_})
        if (hwnd) DestroyWindow(hwnd);
    rows_.clear();

    for (std::size_t i = 0; i < panel.rows.size(); ++i) {
        const PanelRow& described = panel.rows[i];
        Row row;
        row.name = described.name;
        row.kind = described.kind;
        row.shown.kind = described.kind;
        row.shown.actions.assign(described.actions.size(), PanelAction{});
        const int id = kFirstRowId + static_cast<int>(i) * kIdsPerRow;
        auto button = [&](std::size_t k) {
            row.buttons.push_back(child(WC_BUTTONW, L"", BS_PUSHBUTTON | WS_TABSTOP, 0,
                                        id + kFirstButtonPart + static_cast<int>(k)));
        };
        if (described.kind != RowKind::Switch) row.label = child(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, 0, -1);
        switch (described.kind) {
        case RowKind::Switch:
            row.control = child(WC_BUTTONW, L"", BS_AUTOCHECKBOX | WS_TABSTOP, 0, id + kControlPart);
            break;
        case RowKind::Level:
            row.control = child(TRACKBAR_CLASSW, L"", TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM | WS_TABSTOP, 0,
                                id + kControlPart);
            row.field = child(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, 0, id + kFieldPart);
            break;
        case RowKind::Choice:
            row.control = child(WC_LISTBOXW, L"",
                                LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                                id + kControlPart);
            break;
        case RowKind::Pick:
            row.control = child(WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, id + kControlPart);
            break;
        case RowKind::Names:
            // The field to type a name in comes first, with the button that
            // adds it; the list under it, with the rest.
            row.field = child(WC_COMBOBOXW, L"", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0,
                              id + kFieldPart);
            if (!described.actions.empty()) button(0);
            row.control = child(WC_LISTBOXW, L"", LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                                id + kControlPart);
            break;
        case RowKind::KeyCombination:
            row.control = child(WC_EDITW, L"", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                                id + kControlPart);
            SetWindowSubclass(row.control, keyFieldProc, 1, reinterpret_cast<DWORD_PTR>(this));
            break;
        }
        for (std::size_t k = row.buttons.size(); k < described.actions.size(); ++k) button(k);
        rows_.push_back(std::move(row));
    }
    rule_ = child(WC_STATICW, L"", SS_ETCHEDHORZ, 0, -1);
    message_ = child(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, 0, -1);
    progress_ = child(PROGRESS_CLASSW, L"", 0, 0, -1);
    cancel_ = child(WC_BUTTONW, L"", BS_PUSHBUTTON | WS_TABSTOP, 0, kCancelId);
    ShowWindow(progress_, SW_HIDE);
    ShowWindow(cancel_, SW_HIDE);
    drawn_ = Panel{};
}

HWND PanelWindow::child(const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle, int id) {
    HWND hwnd = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, hwnd_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return hwnd;
}

// Brings one row's controls to what the model holds now; true when a
// caption changed, which moves the controls.
bool PanelWindow::update(Row& row, const PanelRow& now) {
    const PanelRow before = row.shown;
    row.shown = now;
    bool moved = before.caption != now.caption || before.actions != now.actions;
    setText(row.label ? row.label : row.control, now.caption);
    for (std::size_t k = 0; k < row.buttons.size() && k < now.actions.size(); ++k) {
        setText(row.buttons[k], now.actions[k].caption);
        // A button disabled under the focus would leave the keyboard nowhere.
        if (!now.actions[k].enabled && GetFocus() == row.buttons[k]) SendMessageW(hwnd_, WM_NEXTDLGCTL, 0, FALSE);
        EnableWindow(row.buttons[k], now.actions[k].enabled);
    }
    switch (now.kind) {
    case RowKind::Switch:
        SendMessageW(row.control, BM_SETCHECK, now.value == "1" ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case RowKind::Level: {
        if (before.lowest != now.lowest || before.highest != now.highest) {
            SendMessageW(row.control, TBM_SETRANGEMIN, FALSE, now.lowest);
            SendMessageW(row.control, TBM_SETRANGEMAX, TRUE, now.highest);
            SendMessageW(row.control, TBM_SETTICFREQ, std::max(1, (now.highest - now.lowest + 1) / 10), 0);
            SendMessageW(row.control, TBM_SETPAGESIZE, 0, std::max(1, (now.highest - now.lowest + 1) / 10));
            moved = true;  // the number's width
        }
        // Not under a thumb being dragged: it would jump back.
        if (GetCapture() != row.control) {
            SendMessageW(row.control, TBM_SETPOS, TRUE, std::atoi(now.value.c_str()));
            setText(row.field, now.value);
        }
        break;
    }
    case RowKind::Choice:
        if (before.items != now.items) fill(row.control, LB_RESETCONTENT, LB_ADDSTRING, now.items);
        // The model's highlight (LB_SETCURSEL tells no one).
        if (before.items != now.items || before.selected != now.selected)
            SendMessageW(row.control, LB_SETCURSEL, static_cast<WPARAM>(indexOf(now.items, now.selected)), 0);
        break;
    case RowKind::Pick:
        // Not while its list is open under the user's eyes.
        if (SendMessageW(row.control, CB_GETDROPPEDSTATE, 0, 0)) {
            row.shown.items = before.items;
            row.shown.value = before.value;
            break;
        }
        if (before.items != now.items) fill(row.control, CB_RESETCONTENT, CB_ADDSTRING, now.items);
        SendMessageW(row.control, CB_SETCURSEL, static_cast<WPARAM>(std::atoi(now.value.c_str())), 0);
        break;
    case RowKind::Names:
        if (before.items != now.items) {
            const std::string selected = selectedItem(row.control, before.items);
            fill(row.control, LB_RESETCONTENT, LB_ADDSTRING, now.items);
            if (const int index = indexOf(now.items, selected); index >= 0)
                SendMessageW(row.control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
            // The name typed is in the list now: the field is free for the next.
            const std::string typed = utf8(windowText(row.field));
            if (indexOf(now.items, typed) >= 0 && indexOf(before.items, typed) < 0) SetWindowTextW(row.field, L"");
        }
        // Not while its list is open under the user's eyes; what is typed stays.
        if (before.suggestions != now.suggestions && !SendMessageW(row.field, CB_GETDROPPEDSTATE, 0, 0)) {
            const std::wstring typed = windowText(row.field);
            fill(row.field, CB_RESETCONTENT, CB_ADDSTRING, now.suggestions);
            SetWindowTextW(row.field, typed.c_str());
        } else if (before.suggestions != now.suggestions) {
            row.shown.suggestions = before.suggestions;  // for the next redraw
        }
        break;
    case RowKind::KeyCombination:
        setText(row.control, now.value);
        // Selected while it has the focus, as the next combination replaces it.
        if (before.value != now.value && GetFocus() == row.control) SendMessageW(row.control, EM_SETSEL, 0, -1);
        break;
    }
    return moved;
}

// The message line, and the progress bar with its Cancel button while a
// task runs; true when a caption changed.
bool PanelWindow::updateFooter(const Panel& panel) {
    setText(message_, panel.message);
    const bool running = panel.total > 0;
    if (running) {
        SendMessageW(progress_, PBM_SETRANGE32, 0, panel.total);
        SendMessageW(progress_, PBM_SETPOS, static_cast<WPARAM>(panel.done), 0);
    }
    if (!running && GetFocus() == cancel_) SendMessageW(hwnd_, WM_NEXTDLGCTL, 0, FALSE);
    ShowWindow(progress_, running ? SW_SHOWNA : SW_HIDE);
    ShowWindow(cancel_, running ? SW_SHOWNA : SW_HIDE);
    setText(cancel_, panel.cancelCaption);
    const bool moved = panel.cancelCaption != drawn_.cancelCaption;
    drawn_ = panel;
    return moved;
}

void PanelWindow::setFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    const DpiCalls& calls = dpiCalls();
    const UINT size = sizeof metrics;
    if (!calls.parametersForDpi || !calls.parametersForDpi(SPI_GETNONCLIENTMETRICS, size, &metrics, 0, dpi_)) {
        // Older systems: the metrics are the system DPI's.
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi_), screenDpi());
    }
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    if (!font) return;
    // Dialog units of the font: its average character width and its height.
    const SIZE alphabet = textExtent(hwnd_, font, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    unitX_ = std::max(1, static_cast<int>((alphabet.cx / 26 + 1) / 2));
    unitY_ = std::max(1, static_cast<int>(alphabet.cy));

    for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (font_) DeleteObject(font_);
    font_ = font;
}

int PanelWindow::textWidth(const std::string& text) const { return textExtent(hwnd_, font_, wide(text)).cx; }

// Every control placed in dialog units of the font (after the Windows
// layout guides: 7 around the edge, 4 between controls, buttons 50 wide and
// 14 high, a check box 10 high), and the window sized to hold them.
void PanelWindow::layout() {
    if (!hwnd_) return;
    const DpiScope aware(hwnd_);
    auto x = [&](int units) { return MulDiv(units, unitX_, 4); };
    auto y = [&](int units) { return MulDiv(units, unitY_, 8); };
    const int margin = x(7), gapX = x(4), gapY = y(4), rowGap = y(6);
    const int buttonHeight = y(14), fieldHeight = y(14), boxHeight = y(10);

    int labelWidth = 0, buttonWidth = x(50), switchWidth = 0;
    for (const Row& row : rows_) {
        if (row.label) labelWidth = std::max(labelWidth, textWidth(row.shown.caption));
        else switchWidth = std::max(switchWidth, textWidth(row.shown.caption) + x(16));
        for (const PanelAction& action : row.shown.actions)
            buttonWidth = std::max(buttonWidth, textWidth(action.caption) + x(12));
    }
    buttonWidth = std::max(buttonWidth, textWidth(drawn_.cancelCaption) + x(12));
    const int controlsLeft = margin + (labelWidth ? labelWidth + x(8) : 0);
    // Switches that follow each other stand two to a line, the second in
    // line with the other rows' controls where the first leaves room.
    const int secondSwitch = std::max(controlsLeft, margin + switchWidth + gapX);
    const int width = std::max(controlsLeft + x(130) + gapX + buttonWidth, secondSwitch + switchWidth) + margin;
    const int controlsWidth = width - margin - controlsLeft;  // controls and their buttons
    const int besideButtons = controlsWidth - gapX - buttonWidth;
    const int buttonsLeft = controlsLeft + besideButtons + gapX;

    auto place = [](HWND hwnd, int left, int top, int w, int h) {
        SetWindowPos(hwnd, nullptr, left, top, w, h, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    };
    // A label sits level with the first line of text in its control.
    auto label = [&](const Row& row, int top, int controlHeight) {
        place(row.label, margin, top + std::max(0, (std::min(controlHeight, fieldHeight) - unitY_) / 2), labelWidth,
              unitY_);
    };
    auto buttons = [&](const Row& row, int top) {
        for (HWND button : row.buttons) {
            place(button, buttonsLeft, top, buttonWidth, buttonHeight);
            top += buttonHeight + gapY;
        }
        return row.buttons.empty() ? top : top - gapY;
    };

    int top = margin;
    bool rightFree = false;  // the line of the switch before has room on its right
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        int bottom = top;
        switch (row.kind) {
        case RowKind::Switch: {
            if (rightFree) {
                place(row.control, secondSwitch, top - rowGap - boxHeight, width - margin - secondSwitch, boxHeight);
                rightFree = false;
                continue;
            }
            rightFree = i + 1 < rows_.size() && rows_[i + 1].kind == RowKind::Switch;
            place(row.control, margin, top, (rightFree ? secondSwitch - gapX : width - margin) - margin, boxHeight);
            bottom = top + boxHeight;
            break;
        }
        case RowKind::Level: {
            const int numberWidth = textWidth(std::to_string(row.shown.highest)) + x(2);
            const int height = y(18);
            label(row, top, height);
            place(row.control, controlsLeft, top, controlsWidth - gapX - numberWidth, height);
            place(row.field, controlsLeft + controlsWidth - numberWidth, top + std::max(0, (fieldHeight - unitY_) / 2),
                  numberWidth, unitY_);
            bottom = top + height;
            break;
        }
        case RowKind::Choice: {
            const int listHeight = std::max(y(60), buttons(row, top) - top);
            label(row, top, listHeight);
            place(row.control, controlsLeft, top, row.buttons.empty() ? controlsWidth : besideButtons, listHeight);
            bottom = top + listHeight;
            break;
        }
        case RowKind::Names: {
            // The combo box's own height follows its font; the height given
            // is that of its open list.
            place(row.field, controlsLeft, top, besideButtons, y(100));
            RECT field{};
            GetWindowRect(row.field, &field);
            const int comboHeight = field.bottom - field.top;
            const int listTop = top + std::max(comboHeight, buttonHeight) + gapY;
            const int buttonsBottom = buttons(row, top);
            const int listBottom = std::max(listTop + y(40), buttonsBottom);
            label(row, top, comboHeight);
            place(row.control, controlsLeft, listTop, besideButtons, listBottom - listTop);
            bottom = listBottom;
            break;
        }
        case RowKind::Pick: {
            // As with the names' combo box: the height given is its open list's.
            place(row.control, controlsLeft, top, controlsWidth, y(100));
            RECT box{};
            GetWindowRect(row.control, &box);
            label(row, top, box.bottom - box.top);
            bottom = top + (box.bottom - box.top);
            break;
        }
        case RowKind::KeyCombination:
            label(row, top, fieldHeight);
            place(row.control, controlsLeft, top, row.buttons.empty() ? controlsWidth : besideButtons, fieldHeight);
            bottom = std::max(top + fieldHeight, buttons(row, top));
            break;
        }
        top = bottom + rowGap;
    }
    // Under a rule, two lines for the message, then the progress bar level
    // with Cancel.
    place(rule_, margin, top, width - 2 * margin, 2);
    top += gapY;
    place(message_, margin, top, width - 2 * margin, 2 * unitY_);
    top += 2 * unitY_ + gapY;
    place(progress_, margin, top + (buttonHeight - y(10)) / 2, width - 2 * margin - gapX - buttonWidth, y(10));
    place(cancel_, width - margin - buttonWidth, top, buttonWidth, buttonHeight);
    const int height = top + buttonHeight + margin;

    RECT frame{0, 0, width, height};
    const DpiCalls& calls = dpiCalls();
    if (!calls.adjustForDpi || !calls.adjustForDpi(&frame, kWindowStyle, FALSE, kWindowExStyle, dpi_))
        AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A caption set before its control grew was cut to the old size.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

std::string choosePack(HWND owner, const std::string& caption) {
    std::wstring file(32768, L'\0');
    const std::wstring title = wide(caption);
    // The filter names its own patterns, in any language: the zips and every
    // configuration name the importer reads.
    std::wstring shown = L"*.zip", patterns = L"*.zip";
    for (const std::string_view name : packs::kConfigNames) {
        shown += L"; " + wide(name);
        patterns += L';' + wide(name);
    }
    const std::wstring filter = shown + L'\0' + patterns + L'\0';
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = title.c_str();
    // The program finds config\ and sound\ from its current folder: the
    // picker must not change it.
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) return {};
    file.resize(std::wcslen(file.c_str()));
    return utf8(file);
}

bool confirm(HWND owner, const std::string& caption, const std::string& question) {
    return MessageBoxW(owner, wide(question).c_str(), wide(caption).c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace rondu::ui::win32
