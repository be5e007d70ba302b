#include "ui/win32/Win32Toolkit.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "base/win32/WideText.h"
#include "ui/AccessKeys.h"
#include "ui/win32/PanelDialogs.h"

namespace rondu::ui::win32 {

using base::wide;

namespace {

constexpr int kProgramIconId = 1;
constexpr int kDimmedIconId = 2;  // the same icon greyed, for the tray while sounds are off
constexpr UINT kFirstMenuCommand = 1000;

WindowHandle handleValue(HWND hwnd) {
    return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(hwnd));
}

HICON loadIcon(HINSTANCE instance, int size) {
    // A build without the icon resource falls back to the system's.
    HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON, size, size, LR_DEFAULTCOLOR);
    if (!icon) icon = LoadImageW(nullptr, MAKEINTRESOURCEW(32512) /* IDI_APPLICATION */, IMAGE_ICON, size, size,
                                 LR_SHARED);
    return static_cast<HICON>(icon);
}

void registerClass(HINSTANCE instance, const wchar_t* name, WNDPROC proc, HICON big, HICON small) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = proc;
    cls.hInstance = instance;
    cls.hIcon = big;
    cls.hIconSm = small;
    cls.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    cls.lpszClassName = name;
    RegisterClassExW(&cls);
}

// Mouse buttons and shift keys as the form's handler takes them.
int mouseButton(WPARAM keys) {
    return ((keys & MK_LBUTTON) ? 1 : 0) | ((keys & MK_RBUTTON) ? 2 : 0) | ((keys & MK_MBUTTON) ? 4 : 0);
}
int shiftState(WPARAM keys) {
    return ((keys & MK_SHIFT) ? 1 : 0) | ((keys & MK_CONTROL) ? 2 : 0) | ((GetKeyState(VK_MENU) < 0) ? 4 : 0);
}

}  // namespace

Win32Toolkit::Win32Toolkit(HINSTANCE instance) : instance_(instance) {
    bigIcon_ = loadIcon(instance, GetSystemMetrics(SM_CXICON));
    smallIcon_ = loadIcon(instance, GetSystemMetrics(SM_CXSMICON));
    dimmedIcon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kDimmedIconId), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CXSMICON),
                                                LR_DEFAULTCOLOR));
    // Sent to every top-level window when the shell (explorer) starts anew.
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    registerClass(instance, kHostClass, windowProc, bigIcon_, smallIcon_);
    registerClass(instance, kFormClass, windowProc, bigIcon_, smallIcon_);
}

Win32Toolkit::~Win32Toolkit() {
    panel_.reset();
    auto windows = std::move(windows_);
    for (auto& [hwnd, window] : windows) DestroyWindow(hwnd);
    if (owner_) DestroyWindow(owner_);
}

HWND Win32Toolkit::owner() {
    // An owned window gets no taskbar button yet keeps its ordinary caption,
    // which a tool window would not.
    if (!owner_)
        owner_ = CreateWindowExW(WS_EX_TOOLWINDOW, kFormClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 instance_, this);
    return owner_;
}

WindowHandle Win32Toolkit::createWindow(Form& form) {
    const WindowStyle& style = form.style();
    auto window = std::make_unique<NativeWindow>();
    window->form = &form;
    HWND hwnd = nullptr;

    if (style.hiddenHost) {
        hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, kHostClass, wide(form.name()).c_str(), WS_POPUP | WS_DISABLED, 0,
                               0, 0, 0, nullptr, nullptr, instance_, this);
    } else {
        const int dpi = screenDpi();
        DWORD ws = WS_POPUP | WS_CLIPCHILDREN;
        DWORD ex = WS_EX_CONTROLPARENT;
        if (!style.caption.empty() || style.closeBox) ws |= WS_CAPTION;
        if (style.closeBox) ws |= WS_SYSMENU;
        if (style.minMaxButtons) ws |= WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
        if (style.dialogFrame) ex |= WS_EX_DLGMODALFRAME;
        else ws |= WS_THICKFRAME;
        if (style.inTaskbar) ex |= WS_EX_APPWINDOW;
        // Its controls, made after it, take the mirroring: their places then
        // count from the right edge and their text reads from the right.
        if (style.rightToLeft) ex |= WS_EX_LAYOUTRTL;

        RECT frame{0, 0, twipsToPixels(style.clientWidth, dpi), twipsToPixels(style.clientHeight, dpi)};
        AdjustWindowRectEx(&frame, ws, FALSE, ex);
        const int width = frame.right - frame.left, height = frame.bottom - frame.top;
        int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
        if (style.centred) {
            x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
            y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
        }
        hwnd = CreateWindowExW(ex, kFormClass, wide(style.caption).c_str(), ws, x, y, width, height,
                               style.inTaskbar ? nullptr : owner(), nullptr, instance_, this);
        if (hwnd) {
            if (style.showsProgramIcon) {
                SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
                SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
            }
            window->controls.create(instance_, hwnd, form.controls(), style.font, bigIcon_, dpi);
            fitControls(hwnd, window->controls);
        }
    }
    if (!hwnd) return 0;
    window->hwnd = hwnd;
    windows_[hwnd] = std::move(window);
    return handleValue(hwnd);
}

// Wide enough for its labels, and centred again if it grew.
void Win32Toolkit::fitControls(HWND hwnd, const FormControls& controls) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const int grow = controls.neededWidth() - client.right;
    if (grow <= 0) return;
    RECT frame{};
    GetWindowRect(hwnd, &frame);
    SetWindowPos(hwnd, nullptr, frame.left - grow / 2, frame.top, frame.right - frame.left + grow,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Toolkit::controlChanged(Form& form, const Control& control) {
    NativeWindow* window = find(form);
    if (!window || form.style().hiddenHost) return;
    window->controls.captionChanged(control);
    fitControls(window->hwnd, window->controls);
}

void Win32Toolkit::setWindowVisible(Form& form, bool visible) {
    NativeWindow* window = find(form);
    if (!window || form.style().hiddenHost) return;
    if (!visible) {
        ShowWindow(window->hwnd, SW_HIDE);
        return;
    }
    ShowWindow(window->hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(window->hwnd);
    if (HWND focus = window->controls.firstTabStop()) SetFocus(focus);
}

void Win32Toolkit::destroyWindow(Form& form) {
    NativeWindow* window = find(form);
    if (!window) return;
    HWND hwnd = window->hwnd;
    auto record = std::move(windows_[hwnd]);  // outlives the messages DestroyWindow sends
    windows_.erase(hwnd);
    DestroyWindow(hwnd);
}

std::uint32_t Win32Toolkit::windowIcon(Form&) {
    // The notification area shows small icons: hand it the 16-pixel image.
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(smallIcon_));
}

std::uint32_t Win32Toolkit::dimmedWindowIcon(Form& form) {
    return dimmedIcon_ ? static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(dimmedIcon_)) : windowIcon(form);
}

void Win32Toolkit::startTimer(Timer& timer) {
    NativeWindow* window = find(timer.owner());
    if (!window) return;
    const UINT_PTR id = nextTimerId_++;
    SetTimer(window->hwnd, id, static_cast<UINT>(timer.interval()), nullptr);
    timers_[&timer] = {window->hwnd, id};
    timerIds_[id] = &timer;
}

void Win32Toolkit::stopTimer(Timer& timer) {
    setKeyPressTicks(timer, false);
    setKeyReleaseTicks(timer, false);
    auto it = timers_.find(&timer);
    if (it == timers_.end()) return;
    KillTimer(it->second.hwnd, it->second.id);
    timerIds_.erase(it->second.id);
    timers_.erase(it);
}

void Win32Toolkit::setKeyReleaseTicks(Timer& timer, bool on) {
    if (on) keyReleaseTimer_ = &timer;
    else if (keyReleaseTimer_ == &timer) keyReleaseTimer_ = nullptr;
}

void Win32Toolkit::setKeyPressTicks(Timer& timer, bool on) {
    if (!on) {
        if (keyPressTimer_ != &timer) return;
        keyPresses_.stop();
        keyPressTimer_ = nullptr;
        return;
    }
    NativeWindow* window = find(timer.owner());
    if (window && keyPresses_.start(window->hwnd)) keyPressTimer_ = &timer;
}

HMENU Win32Toolkit::buildMenu(const MenuItem& menu, const MenuItem* defaultEntry) {
    HMENU popup = CreatePopupMenu();
    // Access keys among the entries shown side by side.
    std::vector<const MenuItem*> shown;
    std::vector<std::string> hints;
    for (const auto& child : menu.children()) {
        if (!child->visible() || child->isSeparator()) continue;
        shown.push_back(child.get());
        hints.push_back(child->accessHint());
    }
    const std::vector<char> keys = chooseAccessKeys(hints);
    auto drawn = [&](const MenuItem& entry) {
        const auto at = std::find(shown.begin(), shown.end(), &entry) - shown.begin();
        return wide(withAccessKey(entry.caption(), keys[static_cast<std::size_t>(at)]));
    };
    for (const auto& child : menu.children()) {
        if (!child->visible()) continue;
        const UINT check = child->checked() ? MF_CHECKED : MF_UNCHECKED;
        if (child->isSeparator()) {
            AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        } else if (!child->children().empty()) {
            HMENU sub = buildMenu(*child, defaultEntry);
            AppendMenuW(popup, MF_POPUP | MF_STRING | check, reinterpret_cast<UINT_PTR>(sub), drawn(*child).c_str());
        } else {
            const UINT id = kFirstMenuCommand + static_cast<UINT>(menuCommands_.size());
            menuCommands_[id] = child.get();
            AppendMenuW(popup, MF_STRING | check, id, drawn(*child).c_str());
            if (child.get() == defaultEntry) SetMenuDefaultItem(popup, id, FALSE);
        }
    }
    return popup;
}

static_assert(kPopupRightToLeft == TPM_LAYOUTRTL, "the seam's mirrored menu is TrackPopupMenu's own flag");

void Win32Toolkit::popupMenu(Form& owner, MenuItem& menu, int flags, const MenuItem* defaultEntry) {
    NativeWindow* window = find(owner);
    if (!window) return;
    HWND hwnd = window->hwnd;
    menuCommands_.clear();
    HMENU popup = buildMenu(menu, defaultEntry);
    const UINT track = flags == kPopupLeftAlignLeftButton ? TPM_LEFTALIGN | TPM_LEFTBUTTON : static_cast<UINT>(flags);
    POINT at{};
    GetCursorPos(&at);
    // Without the foreground the menu would not close when the user clicks
    // elsewhere; the WM_NULL lets the shell's focus change settle first.
    SetForegroundWindow(hwnd);
    TrackPopupMenu(popup, track, at.x, at.y, 0, hwnd, nullptr);
    PostMessageW(hwnd, WM_NULL, 0, 0);
    DestroyMenu(popup);
}

void Win32Toolkit::showPanel(PanelModel& model) {
    if (!panel_ || &panel_->model() != &model)
        panel_ = std::make_unique<PanelWindow>(instance_, owner(), model, bigIcon_, smallIcon_);
    panel_->show();
}

std::string Win32Toolkit::choosePack(const std::string& caption) {
    return win32::choosePack(panel_ ? panel_->hwnd() : nullptr, caption);
}

bool Win32Toolkit::confirm(const std::string& caption, const std::string& question) {
    return win32::confirm(panel_ ? panel_->hwnd() : nullptr, caption, question);
}

Win32Toolkit::NativeWindow* Win32Toolkit::find(HWND hwnd) {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second.get();
}

Win32Toolkit::NativeWindow* Win32Toolkit::find(const Form& form) {
    for (auto& [hwnd, window] : windows_)
        if (window->form == &form) return window.get();
    return nullptr;
}

LRESULT CALLBACK Win32Toolkit::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* toolkit = reinterpret_cast<Win32Toolkit*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    NativeWindow* window = toolkit ? toolkit->find(hwnd) : nullptr;
    if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
    try {
        return toolkit->handle(*window, message, wParam, lParam);
    } catch (...) {
        // Nothing may unwind through the system's frames.
        return 0;
    }
}

LRESULT Win32Toolkit::handle(NativeWindow& window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The record may be gone once the form has run a handler: take what is
    // needed first.
    Form& form = *window.form;
    HWND hwnd = window.hwnd;
    // Registered numbers are not constants: they cannot be a case below.
    if (registeredMessage_ != 0 && message == registeredMessage_ && form.style().hiddenHost) {
        if (registeredHandler_) registeredHandler_();
        return TRUE;
    }
    if (taskbarCreated_ != 0 && message == taskbarCreated_ && form.style().hiddenHost) {
        form.notificationAreaCreated();
        return 0;
    }
    switch (message) {
    case WM_MOUSEMOVE: {
        // The tray's callback message is WM_MOUSEMOVE with the mouse message
        // over the icon in the low word. The host hands it on as pixels times
        // 15 whatever the DPI: converting at the screen's real ratio would
        // leave the icon dead on any screen that is not 96 DPI.
        const bool host = form.style().hiddenHost;
        const int scale = host ? kTwipsPerPixel : 1;
        const float x = static_cast<float>((host ? LOWORD(lParam) : GET_X_LPARAM(lParam)) * scale);
        const float y = static_cast<float>((host ? HIWORD(lParam) : GET_Y_LPARAM(lParam)) * scale);
        form.mouseMove(mouseButton(wParam), shiftState(wParam), x, y);
        return 0;
    }
    case WM_TIMER: {
        auto it = timerIds_.find(wParam);
        if (it != timerIds_.end()) it->second->fire();
        return 0;
    }
    case WM_INPUT:
        // The system frees the input's data in DefWindowProc: it runs either way.
        if (keyPressTimer_) {
            const RawKeyPresses::Change change = keyPresses_.change(lParam);
            const bool releaseTicks = keyReleaseTimer_ == keyPressTimer_;
            if (change == RawKeyPresses::Change::Press || (change == RawKeyPresses::Change::Release && releaseTicks))
                keyPressTimer_->keyPressed();
        }
        break;
    case WM_COMMAND: {
        // Esc arrives as IDCANCEL from the dialog manager: the close box's.
        if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
            form.closeBox();
            return 0;
        }
        if (lParam == 0 && HIWORD(wParam) == 0 && LOWORD(wParam) != IDOK) {
            auto it = menuCommands_.find(LOWORD(wParam));
            if (it != menuCommands_.end()) it->second->click();
            return 0;
        }
        HWND child = reinterpret_cast<HWND>(lParam);
        // Enter on the focused button arrives as IDOK from the dialog manager
        // (a plain push button is not the default one).
        if (LOWORD(wParam) == IDOK) child = GetFocus();
        const Control* control = window.controls.control(child);
        const WORD code = HIWORD(wParam);
        if (control && (code == BN_CLICKED /* == STN_CLICKED */ || LOWORD(wParam) == IDOK))
            form.controlClick(control->name, control->index);
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(
            window.controls.colour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_SETCURSOR:
        if (HCURSOR pointer = window.controls.pointer(reinterpret_cast<HWND>(wParam))) {
            SetCursor(pointer);
            return TRUE;
        }
        break;
    case WM_CLOSE:
        form.closeBox();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Win32Toolkit::dispatch(MSG& msg) {
    // Keyboard navigation in the ordinary windows (Tab, Space on the button).
    // The dialog manager may run a handler that destroys windows: pick the
    // window first, then hand the message over.
    HWND dialog = nullptr;
    for (auto& [hwnd, window] : windows_) {
        if (!window->form->style().hiddenHost && (msg.hwnd == hwnd || IsChild(hwnd, msg.hwnd))) dialog = hwnd;
    }
    if (panel_ && (msg.hwnd == panel_->hwnd() || IsChild(panel_->hwnd(), msg.hwnd))) {
        if (panel_->takesKey(msg)) return;
        dialog = panel_->hwnd();
    }
    if (dialog && IsDialogMessageW(dialog, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void Win32Toolkit::pumpEvents() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Leave it for the message loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        dispatch(msg);
    }
}

int Win32Toolkit::run() {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) dispatch(msg);
    return static_cast<int>(msg.wParam);
}

void Win32Toolkit::quit() {
    panel_.reset();
    auto windows = std::move(windows_);
    windows_.clear();
    for (auto& [hwnd, window] : windows) DestroyWindow(hwnd);
    if (owner_) DestroyWindow(owner_);
    owner_ = nullptr;
    PostQuitMessage(0);
}

}  // namespace rondu::ui::win32
