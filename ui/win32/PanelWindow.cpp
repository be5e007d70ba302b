// The key names first: windows.h makes macros of the VK_ names.
#include "packs/ConfigNames.h"
#include "platform/VirtualKeyNames.h"
#include "ui/win32/PanelWindow.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/win32/WideText.h"
#include "ui/AccessKeys.h"
#include "ui/win32/FormControls.h"
#include "ui/win32/PanelDpi.h"

namespace rondu::ui::win32 {

using base::utf8;
using base::wide;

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

// A level's number as shown beside its trackbar: "100 %".
std::string levelText(int level, const std::string& unit) {
    return unit.empty() ? std::to_string(level) : std::to_string(level) + " " + unit;
}

// The upper-case letter or digit of a key's character, as access keys are; 0 for another.
char upperKey(WPARAM character) {
    if (character >= 'a' && character <= 'z') return static_cast<char>(character - 'a' + 'A');
    if ((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9')) return static_cast<char>(character);
    return 0;
}

// The field of an editable combo box.
HWND comboField(HWND combo) { return FindWindowExW(combo, nullptr, WC_EDITW, nullptr); }

// The page a row is on: the place of its page's caption, the first if none.
int pageOf(const Panel& panel, const PanelRow& row) {
    for (std::size_t p = 0; p < panel.pages.size(); ++p)
        if (panel.pages[p].caption == row.page) return static_cast<int>(p);
    return 0;
}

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
    INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_TAB_CLASSES};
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
            setText(row.field, levelText(level, row.shown.unit));
            if (LOWORD(wParam) != TB_THUMBTRACK && std::to_string(level) != row.shown.value) {
                const std::string name = row.name;
                model_.change(name, std::to_string(level));
            }
            break;
        }
        return 0;
    case WM_NEXTDLGCTL: {
        // As a dialog's own procedure does, for the dialog manager (Alt and a
        // label's access key) and for this window: a control given, or the
        // next (or, wParam set, the previous) from the focus.
        HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(hwnd_, GetFocus(), wParam != 0);
        if (next) SetFocus(next);
        return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // On a page the labels, check boxes and trackbars stand on the tab
        // control's face, the window colour; the message line on the window's.
        if (tabs_ && reinterpret_cast<HWND>(lParam) != message_) {
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
            SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    case WM_DROPFILES:
        dropped(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_NOTIFY: {
        const auto* note = reinterpret_cast<const NMHDR*>(lParam);
        if (note->hwndFrom == tabs_ && note->code == TCN_SELCHANGE)
            showPage(static_cast<int>(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0)));
        break;
    }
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
    sameRows = sameRows && pages_.size() == panel.pages.size();
    bool moved = !sameRows;
    if (!sameRows) makeRows(panel);
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        if (pages_[p].caption == panel.pages[p].caption && pages_[p].accessKey == panel.pages[p].accessKey) continue;
        pages_[p] = panel.pages[p];
        std::wstring caption = wide(withAccessKey(pages_[p].caption, pages_[p].accessKey));
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageW(tabs_, TCM_SETITEMW, p, reinterpret_cast<LPARAM>(&item));
        moved = true;
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) moved |= update(rows_[i], panel.rows[i]);
    moved |= updateFooter(panel);
    if (moved) layout();
    else placeTips();  // buttons enabled or disabled
}

// The rows' controls, in the order Tab visits them, then the footer's.
void PanelWindow::makeRows(const Panel& panel) {
    const HWND focus = GetFocus();
    if (focus && IsChild(hwnd_, focus)) SetFocus(hwnd_);
    focus_ = nullptr;
    for (Row& row : rows_)
        for (HWND hwnd : row.windows()) DestroyWindow(hwnd);
    for (HWND hwnd : {tabs_, tips_, message_, progress_, cancel_})
        if (hwnd) DestroyWindow(hwnd);
    rows_.clear();
    tipTexts_.clear();

    // The tabs, drawn below the rows' controls; none for a panel of one page.
    tabs_ = nullptr;
    pages_.assign(panel.pages.size(), PanelPage{});
    page_ = 0;
    if (!panel.pages.empty()) {
        tabs_ = child(WC_TABCONTROLW, L"", WS_CLIPSIBLINGS | WS_TABSTOP, 0, -1);
        for (std::size_t p = 0; p < panel.pages.size(); ++p) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(L"");
            SendMessageW(tabs_, TCM_INSERTITEMW, p, reinterpret_cast<LPARAM>(&item));
        }
    }

    // Each page's rows together, in the order Tab visits them: those with a
    // label first, the check boxes under them in the same column.
    rows_.resize(panel.rows.size());
    std::vector<std::size_t>& order = order_;
    order.clear();
    for (std::size_t p = 0; p < std::max<std::size_t>(1, panel.pages.size()); ++p)
        for (const bool switches : {false, true})
            for (std::size_t i = 0; i < panel.rows.size(); ++i)
                if (pageOf(panel, panel.rows[i]) == static_cast<int>(p) && (panel.rows[i].kind == RowKind::Switch) == switches)
                    order.push_back(i);
    for (const std::size_t i : order) {
        const PanelRow& described = panel.rows[i];
        Row row;
        row.page = pageOf(panel, described);
        row.name = described.name;
        row.kind = described.kind;
        row.shown.kind = described.kind;
        row.shown.actions.assign(described.actions.size(), PanelAction{});
        const int id = kFirstRowId + static_cast<int>(i) * kIdsPerRow;
        auto button = [&](std::size_t k) {
            row.buttons.push_back(child(WC_BUTTONW, L"", BS_PUSHBUTTON | WS_TABSTOP, 0,
                                        id + kFirstButtonPart + static_cast<int>(k)));
        };
        // A label before its control: Alt and its access key reach the control.
        if (described.kind != RowKind::Switch) row.label = child(WC_STATICW, L"", SS_LEFT | SS_NOTIFY, 0, -1);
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
            // Not read-only, which would draw it grey as if disabled: it
            // takes no text all the same (keyFieldProc).
            row.control = child(WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, id + kControlPart);
            SetWindowSubclass(row.control, keyFieldProc, 1, reinterpret_cast<DWORD_PTR>(this));
            break;
        }
        for (std::size_t k = row.buttons.size(); k < described.actions.size(); ++k) button(k);
        rows_[i] = std::move(row);
    }
    addButtonTips();
    message_ = child(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, 0, -1);
    progress_ = child(PROGRESS_CLASSW, L"", 0, 0, -1);
    cancel_ = child(WC_BUTTONW, L"", BS_PUSHBUTTON | WS_TABSTOP, 0, kCancelId);
    ShowWindow(progress_, SW_HIDE);
    ShowWindow(cancel_, SW_HIDE);
    if (tabs_) SetWindowPos(tabs_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    drawn_ = Panel{};
    showPage(0);
}

std::vector<HWND> PanelWindow::Row::windows() const {
    std::vector<HWND> all;
    for (HWND hwnd : {label, control, field})
        if (hwnd) all.push_back(hwnd);
    all.insert(all.end(), buttons.begin(), buttons.end());
    return all;
}

void PanelWindow::showPage(int page) {
    page_ = page;
    if (tabs_ && SendMessageW(tabs_, TCM_GETCURSEL, 0, 0) != page) SendMessageW(tabs_, TCM_SETCURSEL, page, 0);
    const HWND focus = GetFocus();
    bool focusHidden = false;
    for (const Row& row : rows_)
        for (HWND hwnd : row.windows()) {
            const bool shown = row.page == page;
            if (!shown && (hwnd == focus || IsChild(hwnd, focus))) focusHidden = true;
            ShowWindow(hwnd, shown ? SW_SHOWNA : SW_HIDE);
        }
    if (focusHidden) SendMessageW(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tabs_), TRUE);
    placeTips();
}

bool PanelWindow::takesKey(const MSG& msg) {
    // Not where the key is a combination to record.
    for (const Row& row : rows_)
        if (row.kind == RowKind::KeyCombination && row.control == msg.hwnd) return false;
    // Alt and a tab's access key turns to its page, before the dialog
    // manager looks for a control of that key.
    if (msg.message == WM_SYSCHAR) {
        const char key = upperKey(msg.wParam);
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            if (!key || pages_[p].accessKey != key) continue;
            showPage(static_cast<int>(p));
            if (HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE))
                SendMessageW(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
            return true;
        }
        return false;
    }
    if (msg.message != WM_KEYDOWN || !tabs_ || pages_.empty() || !down(VK_CONTROL) || down(VK_MENU)) return false;
    int step = 0;
    if (msg.wParam == VK_TAB) step = down(VK_SHIFT) ? -1 : 1;
    else if (msg.wParam == VK_NEXT) step = 1;
    else if (msg.wParam == VK_PRIOR) step = -1;
    if (!step) return false;
    const int count = static_cast<int>(pages_.size());
    showPage((page_ + step + count) % count);
    return true;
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
    bool moved = before.caption != now.caption || before.unit != now.unit;
    setText(row.label ? row.label : row.control, withAccessKey(now.caption, now.accessKey));
    for (HWND hwnd : {row.label, row.control, row.field})
        if (hwnd) setTip(hwnd, now.tooltip);
    // The combo box's own field takes the mouse over most of it.
    if (row.kind == RowKind::Names) setTip(comboField(row.field), now.tooltip);
    for (std::size_t k = 0; k < row.buttons.size() && k < now.actions.size(); ++k) {
        const PanelAction& action = now.actions[k];
        moved |= k >= before.actions.size() || before.actions[k].caption != action.caption;
        setText(row.buttons[k], withAccessKey(action.caption, action.accessKey));
        setTip(row.buttons[k], action.tooltip);
        // A button disabled under the focus would leave the keyboard nowhere.
        if (!action.enabled && GetFocus() == row.buttons[k]) SendMessageW(hwnd_, WM_NEXTDLGCTL, 0, FALSE);
        EnableWindow(row.buttons[k], action.enabled);
    }
    if (now.placeholder != before.placeholder) {
        const std::wstring placeholder = wide(now.placeholder);
        if (row.kind == RowKind::KeyCombination)
            SendMessageW(row.control, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(placeholder.c_str()));
        else if (row.kind == RowKind::Names)  // on its own field: not every combo box draws one
            SendMessageW(comboField(row.field), EM_SETCUEBANNER, FALSE,
                         reinterpret_cast<LPARAM>(placeholder.c_str()));
    }
    switch (now.kind) {
    case RowKind::Switch:
        SendMessageW(row.control, BM_SETCHECK, now.value == "1" ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case RowKind::Level: {
        if (before.lowest != now.lowest || before.highest != now.highest || before.marks != now.marks) {
            SendMessageW(row.control, TBM_SETRANGEMIN, FALSE, now.lowest);
            SendMessageW(row.control, TBM_SETRANGEMAX, TRUE, now.highest);
            // The marks alone where there are any (the ends always show):
            // a tick at 100 % among ticks every tenth would not stand out.
            SendMessageW(row.control, TBM_CLEARTICS, FALSE, 0);
            if (now.marks.empty())
                SendMessageW(row.control, TBM_SETTICFREQ, std::max(1, (now.highest - now.lowest + 1) / 10), 0);
            for (const int mark : now.marks) SendMessageW(row.control, TBM_SETTIC, 0, mark);
            SendMessageW(row.control, TBM_SETPAGESIZE, 0, std::max(1, (now.highest - now.lowest + 1) / 10));
            InvalidateRect(row.control, nullptr, TRUE);
            moved = true;  // the number's width
        }
        // Not under a thumb being dragged: it would jump back.
        if (GetCapture() != row.control) {
            SendMessageW(row.control, TBM_SETPOS, TRUE, std::atoi(now.value.c_str()));
            setText(row.field, levelText(std::atoi(now.value.c_str()), now.unit));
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
        // While it waits, empty; once it took a combination, that one.
        if (GetFocus() != row.control || before.value != now.value) setText(row.control, now.value);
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
