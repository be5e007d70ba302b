#include "ui/win32/PanelWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "ui/win32/PanelControls.h"
#include "ui/win32/PanelDpi.h"

namespace rondu::ui::win32 {

using namespace panel;

namespace {

constexpr int kCancelId = 50;  // clear of IDOK and IDCANCEL


// The page a row is on: the place of its page's caption, the first if none.
int pageOf(const Panel& panel, const PanelRow& row) {
    for (std::size_t p = 0; p < panel.pages.size(); ++p)
        if (panel.pages[p].caption == row.page) return static_cast<int>(p);
    return 0;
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
    mirrored_ = model_.panel().rightToLeft;
    hwnd_ = CreateWindowExW(kWindowExStyle | (mirrored_ ? WS_EX_LAYOUTRTL : 0), kClass, L"", kWindowStyle, screen.rcWork.left, screen.rcWork.top, 100,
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
        for (Row& row : rows_) {
            if (row.control != reinterpret_cast<HWND>(lParam)) continue;
            if (const auto scrolled = ways(row.kind).scrolled) scrolled(*this, row, LOWORD(wParam));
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
    case kMirrorLater:
        mirror();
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
            if (const auto entered = ways(row.kind).entered; entered && entered(*this, row, focus)) return;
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
    const RowKindWays& kind = ways(row.kind);
    if (part == kControlPart && kind.heard) {
        kind.heard(*this, row, code);
    } else if (part >= kFirstButtonPart && code == BN_CLICKED) {
        const std::string name = row.name;
        const Taken taken = kind.taken ? kind.taken(row) : Taken{};
        model_.act(name, part - kFirstButtonPart, taken.selected, taken.typed);
    }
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
    // Not from inside a notification of a control (the language's own list)
    // that the new direction destroys.
    if (panel.rightToLeft != mirrored_ && !mirrorPosted_) mirrorPosted_ = PostMessageW(hwnd_, kMirrorLater, 0, 0);
    bool sameRows = !remake_ && rows_.size() == panel.rows.size();
    remake_ = false;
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

// A child takes its parent's direction when it is made, not after: the
// window turns and its controls are made again, on the page shown before.
void PanelWindow::mirror() {
    mirrorPosted_ = false;
    const bool rightToLeft = model_.panel().rightToLeft;
    if (rightToLeft == mirrored_) return;
    mirrored_ = rightToLeft;
    const LONG_PTR ex = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, rightToLeft ? ex | WS_EX_LAYOUTRTL : ex & ~static_cast<LONG_PTR>(WS_EX_LAYOUTRTL));
    const int page = page_;
    remake_ = true;
    redraw();
    showPage(page);
    if (HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE); first && GetForegroundWindow() == hwnd_)
        SendMessageW(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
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
        for (const bool unlabelled : {false, true})
            for (std::size_t i = 0; i < panel.rows.size(); ++i)
                if (pageOf(panel, panel.rows[i]) == static_cast<int>(p) && ways(panel.rows[i].kind).labelled != unlabelled)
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
        ways(described.kind).make(*this, row, described, id);
        while (row.buttons.size() < described.actions.size()) addButton(row, id);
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
        if (ways(row.kind).ownKeys && row.control == msg.hwnd) return false;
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

void PanelWindow::addButton(Row& row, int id) {
    row.buttons.push_back(child(WC_BUTTONW, L"", BS_PUSHBUTTON | WS_TABSTOP, 0,
                                id + kFirstButtonPart + static_cast<int>(row.buttons.size())));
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
    for (std::size_t k = 0; k < row.buttons.size() && k < now.actions.size(); ++k) {
        const PanelAction& action = now.actions[k];
        moved |= k >= before.actions.size() || before.actions[k].caption != action.caption;
        setText(row.buttons[k], withAccessKey(action.caption, action.accessKey));
        setTip(row.buttons[k], action.tooltip);
        // A button disabled under the focus would leave the keyboard nowhere.
        if (!action.enabled && GetFocus() == row.buttons[k]) SendMessageW(hwnd_, WM_NEXTDLGCTL, 0, FALSE);
        EnableWindow(row.buttons[k], action.enabled);
    }
    moved |= ways(now.kind).show(*this, row, before, now);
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



}  // namespace rondu::ui::win32
