// Drives a running rondu.exe from outside, as a user would: finds its hidden
// window, posts tray notifications, presses keys in the popup menu, types
// (SendInput: Wine's key state only sees keys sent to Wine), and makes
// pure-tone schemes. One command per run; the exit code tells the result.
//   rondu_driver wait-window SECONDS | wait-gone SECONDS
//   rondu_driver hosts SECONDS COUNT           (exactly COUNT hidden main windows: copies running)
//   rondu_driver keep-mutex READY DONE         (a handle on the one-copy mutex, without owning
//                                               it, from when READY is made until DONE exists)
//   rondu_driver tray MESSAGE                  (e.g. 516 = right button down)
//   rondu_driver wait-popup SECONDS            (a visible #32768 window)
//   rondu_driver menu-keys KEY...              (down up left right enter escape)
//   rondu_driver type KEY...                   (a, space, f1, ctrl+shift+f12, ctrl+alt+m, ...)
//   rondu_driver hold-window FILE              (the typing target until FILE exists, for
//                                               clicks from outside through the X server)
//   rondu_driver shown SECONDS CAPTION yes|no  (a window of the program on screen or not)
//   rondu_driver click CAPTION BUTTON          (BM_CLICK on the button or check box of that
//                                               caption in that window)
//   rondu_driver drop CAPTION PATH...          (WM_DROPFILES on that window with the paths, as
//                                               Explorer hands a drop over)
//   rondu_driver tab-to CAPTION CLASS [NTH]    (Tab, pressed until a control of that class in
//                                               that window, the NTH of them (1, the first, if
//                                               not given), or a part of it (a combo box's
//                                               field), has the keyboard focus)
//   rondu_driver items CAPTION NTH FILE        (FILE gets the entries of the NTH combo box of
//                                               that window, one a line, UTF-8)
//   rondu_driver set-text CAPTION CLASS TEXT [NTH] (WM_SETTEXT on that control, as if TEXT
//                                               were typed there)
//   rondu_driver press KEY...                  (each chord pressed and released in the window
//                                               in front, as type's names them)
//   rondu_driver has-text SECONDS CAPTION TEXT (a control of that window shows TEXT; captions
//                                               are read as shown, their access keys' '&' left out)
//   rondu_driver icon SECONDS yes|no          (the program's tray icon is in the notification
//                                               area or not, as the shell's own answer says)
//   rondu_driver drop-icon                     (deletes the program's tray icon behind its
//                                               back, as a shell that ended loses it)
//   rondu_driver taskbar-created               (the shell's TaskbarCreated message to the
//                                               program's hidden window, as a new shell sends it)
//   rondu_driver tooltip SECONDS TEXT          (a tooltip on screen shows TEXT whole)
//   rondu_driver page CAPTION N                (the window's tab control turns to its Nth
//                                               page, from 0, as a click on the tab does)
//   rondu_driver layout CAPTION MAX_HEIGHT [overlaps] (on each page of the window: it is at
//                                               most MAX_HEIGHT pixels tall and every control
//                                               shown lies inside it and, unless overlaps is
//                                               given, clear of every other; the controls
//                                               are listed on the output)
//   rondu_driver fits SECONDS settings|about|menu LANGUAGE [MOST] (that window, once shown,
//                                               shows every caption whole (CaptionFit.h),
//                                               LANGUAGE naming it in the problems; settings:
//                                               laid out as layout checks it, at most MOST
//                                               tall and 1366 wide; menu: at most MOST wide)
//   rondu_driver pick CAPTION ITEM             (ITEM chosen in the window's drop-down list that
//                                               holds it, as a click chooses it)
//   rondu_driver mirrored SECONDS CAPTION yes|no (the window is laid out right to left or not)
//   rondu_driver focused SECONDS CAPTION CLASS [NTH] (that control has the keyboard focus)
//   rondu_driver places CAPTION FILE           (FILE gets each control's class, place and
//                                               whether shown, one a line)
//   rondu_driver foreground SECONDS NAME       (the program's backend names NAME as the
//                                               foreground program)
//   rondu_driver devices FILE                  (FILE gets each output device the program's
//                                               system lists, one a line: its id, a tab, its
//                                               description, UTF-8)
//   rondu_driver make-scheme FOLDER HERTZ      (five 16-bit mono waves of one tone)
//   rondu_driver make-tone FILE HERTZ          (one such wave; its folder is made if missing)
//   rondu_driver presses KEY COUNT FILE        (COUNT presses of one key at random moments,
//                                               400-700 ms apart; FILE gets the realtime
//                                               clock in microseconds of each, one a line)
//   rondu_driver plays SCHEME COUNT FILE [mci] (the program's player plays SCHEME's letter
//                                               sound COUNT times in the same way; FILE gets
//                                               the clock before each play and its call time;
//                                               mci: through the media control interface)
//   rondu_driver idle SCHEME SECONDS FILE [mci] (one play; after the quiet second FILE is
//                                               made and the process rests SECONDS more, for
//                                               the bench to count its wake-ups from Linux)
//   rondu_driver shortcut LNK FILE             (FILE gets the shortcut's target and working
//                                               folder, UTF-8, one a line)
// The player and the system come first: windows.h turns some of their names into macros.
#include "platform/win32/Win32System.h"
#include "schemes/SchemeFileNames.h"
#include "typing/SoundPlayer.h"
#include "CaptionFit.h"
#include "DriverWindows.h"
#include "ShortcutFields.h"
#include "ToneWave.h"
#include "base/win32/WideText.h"
#include "platform/win32/SingleInstance.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <commctrl.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace rondu::test;

constexpr const wchar_t* kHostClass = L"RonduHost";
constexpr int kLaptopWidth = 1366;  // the narrowest screen the settings window must fit

// A step that failed, with the system's error code, for the test's log; 1.
int failed(const char* call) {
    std::fprintf(stderr, "rondu_driver: %s failed (error %lu)\n", call, GetLastError());
    return 1;
}

template <typename Found>
bool poll(double seconds, Found found) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    do {
        if (found()) return true;
        Sleep(50);
    } while (GetTickCount64() < deadline);
    return found();
}

HWND host() { return FindWindowW(kHostClass, nullptr); }

int hostCount() {
    int count = 0;
    for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, kHostClass, nullptr));) ++count;
    return count;
}

// An argument as Windows hands it over, so that captions and paths outside
// the ANSI code page ("Rondu 设置") arrive whole.
std::wstring wideArgument(int index) {
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring arg = args && index < count ? args[index] : L"";
    LocalFree(args);
    return arg;
}

// The window's button (or check box) whose caption shows as caption; nullptr for none.
HWND buttonShowing(HWND window, const std::wstring& caption) {
    for (HWND c = window ? GetWindow(window, GW_CHILD) : nullptr; c; c = GetWindow(c, GW_HWNDNEXT))
        if (lstrcmpiW(className(c).c_str(), L"Button") == 0 && shownCaption(textOf(c)) == caption) return c;
    return nullptr;
}

// Every page of the window (one for a window without tabs) checked as
// `layout` says; the problems on stderr.
bool laidOut(HWND window, int maxHeight, bool overlapsAllowed, const std::function<bool(int page)>& alsoPage = {}) {
    HWND tabs = FindWindowExW(window, nullptr, L"SysTabControl32", nullptr);
    const int pages = tabs ? static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)) : 1;
    bool fine = true;
    for (int page = 0; page < pages; ++page) {
        if (tabs) {
            DWORD_PTR result = 0;
            SendMessageTimeoutW(tabs, TCM_SETCURFOCUS, page, 0, SMTO_ABORTIFHUNG, 5000, &result);
            Sleep(300);
        }
        RECT frame{}, client{};
        GetWindowRect(window, &frame);
        GetClientRect(window, &client);
        if (frame.bottom - frame.top > maxHeight) {
            std::fprintf(stderr, "page %d: the window is %ld px tall\n", page, frame.bottom - frame.top);
            fine = false;
        }
        std::vector<std::pair<HWND, RECT>> shown;
        for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (!IsWindowVisible(c) || c == tabs) continue;
            const RECT r = clientPlace(window, c);
            std::printf("page %d: %ls \"%ls\" %ld,%ld %ldx%ld\n", page, className(c).c_str(), textOf(c).c_str(), r.left,
                        r.top, r.right - r.left, r.bottom - r.top);
            if (r.left < 0 || r.top < 0 || r.right > client.right || r.bottom > client.bottom) {
                std::fprintf(stderr, "page %d: %ls \"%ls\" reaches out of the window\n", page, className(c).c_str(),
                             textOf(c).c_str());
                fine = false;
            }
            for (const auto& [other, place] : shown) {
                RECT both{};
                if (!overlapsAllowed && IntersectRect(&both, &r, &place)) {
                    std::fprintf(stderr, "page %d: %ls \"%ls\" overlaps %ls \"%ls\"\n", page, className(c).c_str(),
                                 textOf(c).c_str(), className(other).c_str(), textOf(other).c_str());
                    fine = false;
                }
            }
            shown.push_back({c, r});
        }
        if (alsoPage && !alsoPage(page)) fine = false;
    }
    if (tabs) {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(tabs, TCM_SETCURFOCUS, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    }
    return fine;
}

// The nth (from 1) child of that class in the window, in the order of
// their making, which is the order Tab visits them; nullptr for none.
HWND nthChild(HWND window, const std::wstring& cls, int nth) {
    for (HWND c = window ? GetWindow(window, GW_CHILD) : nullptr; c; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t name[64] = {};
        if (GetClassNameW(c, name, 64) && lstrcmpiW(name, cls.c_str()) == 0 && --nth == 0) return c;
    }
    return nullptr;
}

// The program's tray icon as the shell knows it: the hidden window and the
// id it added the icon with, its icon's handle, 0 when the shell has none.
// Another process cannot ask the program for that handle under Wine (the
// class is not readable from outside, WM_GETICON answers 0), but Wine hands
// out user handles in order, two apart, and the icon is loaded just before
// the window is made: the id is the one a little below the window's handle
// for which a change of nothing succeeds, which the shell grants only to an
// icon it has.
NOTIFYICONDATAW programIcon() {
    NOTIFYICONDATAW data{};
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = host();
    const auto top = static_cast<UINT>(reinterpret_cast<UINT_PTR>(data.hWnd));
    for (UINT id = top; data.hWnd && id > 0 && top - id < 0x400; id -= 2) {
        data.uID = id;
        if (Shell_NotifyIconW(NIM_MODIFY, &data)) return data;
    }
    data.uID = 0;
    return data;
}

bool iconAdded() { return programIcon().uID != 0; }

HWND popup() {
    HWND menu = nullptr;
    while ((menu = FindWindowExW(nullptr, menu, L"#32768", nullptr)))
        if (IsWindowVisible(menu)) return menu;
    return nullptr;
}

std::vector<WORD> keyCodes(const std::string& name) {
    std::vector<WORD> codes;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t plus = name.find('+', start);
        const std::string part = name.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        WORD code = 0;
        if (part.size() == 1 && std::isalnum(static_cast<unsigned char>(part[0]))) code = static_cast<WORD>(std::toupper(part[0]));
        else if (part == "space") code = VK_SPACE;
        else if (part == "enter") code = VK_RETURN;
        else if (part == "backspace") code = VK_BACK;
        else if (part == "escape") code = VK_ESCAPE;
        else if (part == "tab") code = VK_TAB;
        else if (part == "up") code = VK_UP;
        else if (part == "down") code = VK_DOWN;
        else if (part == "left") code = VK_LEFT;
        else if (part == "right") code = VK_RIGHT;
        else if (part == "ctrl") code = VK_CONTROL;
        else if (part == "shift") code = VK_SHIFT;
        else if (part == "alt") code = VK_MENU;
        else if (part[0] == 'f' && part.size() > 1) code = static_cast<WORD>(VK_F1 + std::atoi(part.c_str() + 1) - 1);
        if (!code) {
            std::fprintf(stderr, "unknown key %s\n", part.c_str());
            std::exit(2);
        }
        codes.push_back(code);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return codes;
}

INPUT key(WORD code, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = code;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(code, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

// One chord down, held, and up again, sent to the window in front.
void pressChord(const std::vector<WORD>& codes, DWORD holdMs) {
    std::vector<INPUT> down, up;
    for (WORD c : codes) down.push_back(key(c, false));
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) up.push_back(key(*it, true));
    SendInput(static_cast<UINT>(down.size()), down.data(), sizeof(INPUT));
    Sleep(holdMs);
    SendInput(static_cast<UINT>(up.size()), up.data(), sizeof(INPUT));
}

// A plain visible window in the foreground that takes the typed keys.
class TypingTarget {
public:
    TypingTarget() {
        WNDCLASSW cls{};
        cls.lpfnWndProc = DefWindowProcW;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.lpszClassName = L"RonduTypingTarget";
        RegisterClassW(&cls);
        hwnd_ = CreateWindowExW(0, cls.lpszClassName, L"typing target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                                300, 200, nullptr, nullptr, cls.hInstance, nullptr);
        SetForegroundWindow(hwnd_);
        SetFocus(hwnd_);
    }
    ~TypingTarget() { DestroyWindow(hwnd_); }
    // Handles this window's messages for the given time.
    void pump(DWORD milliseconds) {
        const ULONGLONG end = GetTickCount64() + milliseconds;
        for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }

private:
    HWND hwnd_ = nullptr;
};

// The realtime clock in microseconds since 1970, as Linux's own clock reads
// it: Wine's system time is the host's.
long long epochMicroseconds() {
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    constexpr ULONGLONG kTicksFrom1601To1970 = 116444736000000000ULL;
    return static_cast<long long>((ticks - kTicksFrom1601To1970) / 10);
}

// A pause of 400-700 ms between timed sounds: random against the program's
// 100 ms poll, and long enough for a quarter-second sound and the quiet
// before the next that the onset recorder needs.
rondu::platform::win32::Win32System::Sound soundPath(const std::string& name) {
    using Sound = rondu::platform::win32::Win32System::Sound;
    return name == "mci" ? Sound::MediaControl : Sound::Choose;
}

DWORD randomPause() { return static_cast<DWORD>(400 + std::rand() % 300); }

void writeTone(const std::string& path, double hertz) { rondu::test::writeToneWave(path, hertz, 22050, 12000); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string command = argv[1];
    std::srand(static_cast<unsigned>(GetTickCount()));
    const double seconds = argc > 2 ? std::atof(argv[2]) : 0;

    if (command == "wait-window") return poll(seconds, [] { return host() != nullptr; }) ? 0 : 1;
    if (command == "wait-gone") return poll(seconds, [] { return host() == nullptr; }) ? 0 : 1;
    if (command == "hosts" && argc == 4) {
        const int wanted = std::atoi(argv[3]);
        return poll(seconds, [wanted] { return hostCount() == wanted; }) ? 0 : 1;
    }
    if (command == "keep-mutex" && argc == 4) {
        // While another handle is open, a copy that dies owning the mutex
        // leaves it abandoned rather than gone.
        HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, rondu::platform::win32::SingleInstance::kMutexName);
        if (!mutex) return 1;
        std::ofstream(argv[2]) << "held\n";
        while (GetFileAttributesA(argv[3]) == INVALID_FILE_ATTRIBUTES) Sleep(50);
        CloseHandle(mutex);
        return 0;
    }
    if (command == "wait-popup") return poll(seconds, [] { return popup() != nullptr; }) ? 0 : 1;
    if (command == "tray" && argc == 3) {
        HWND hwnd = host();
        return hwnd && PostMessageW(hwnd, WM_MOUSEMOVE, 0, static_cast<LPARAM>(std::atoi(argv[2]))) ? 0 : 1;
    }
    if (command == "menu-keys") {
        for (int i = 2; i < argc; ++i) {
            HWND menu = popup();
            if (!menu) return 1;
            const WORD code = keyCodes(argv[i]).front();
            PostMessageW(menu, WM_KEYDOWN, code, 1);
            PostMessageW(menu, WM_KEYUP, code, static_cast<LPARAM>(0xC0000001));
            Sleep(200);  // the menu's own loop takes one key at a time
        }
        return 0;
    }
    if (command == "type") {
        // Keys go to a window of this program, as typing in any other
        // program would; Wine keeps the key state only for keys that reach
        // one of its windows. Each chord is held across a poll of rondu,
        // which reads the keys ten times a second: half a second, since on
        // a loaded machine a poll can come well after its tenth of a second.
        // Under Wine, Shift, Ctrl and Alt never tell that they were pressed
        // since the last read, only that they are down: Ctrl+Shift+F12 is
        // the mute hotkey only to a poll that comes while it is held.
        TypingTarget target;
        target.pump(300);
        for (int i = 2; i < argc; ++i) {
            const std::vector<WORD> codes = keyCodes(argv[i]);
            std::vector<INPUT> down, up;
            for (WORD c : codes) down.push_back(key(c, false));
            for (auto it = codes.rbegin(); it != codes.rend(); ++it) up.push_back(key(*it, true));
            SendInput(static_cast<UINT>(down.size()), down.data(), sizeof(INPUT));
            target.pump(500);
            SendInput(static_cast<UINT>(up.size()), up.data(), sizeof(INPUT));
            target.pump(700);
        }
        return 0;
    }
    if (command == "hold-window" && argc == 3) {
        // Clicks made through the X server reach Wine only on one of its
        // windows, as keys reach it only in one.
        TypingTarget target;
        while (GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES) target.pump(50);
        return 0;
    }
    if (command == "presses" && argc == 5) {
        // For the key-to-sound figures: the moment each press was handed to
        // the system, to match against when its sound reached the sink.
        const WORD code = keyCodes(argv[2]).front();
        const int count = std::atoi(argv[3]);
        std::FILE* out = std::fopen(argv[4], "w");
        if (!out) return 1;
        TypingTarget target;
        target.pump(300);
        for (int i = 0; i < count; ++i) {
            target.pump(randomPause());
            INPUT down = key(code, false), up = key(code, true);
            SendInput(1, &down, sizeof(INPUT));
            const long long pressed = epochMicroseconds();
            target.pump(30);
            SendInput(1, &up, sizeof(INPUT));
            std::fprintf(out, "%lld\n", pressed);
        }
        std::fclose(out);
        return 0;
    }
    if (command == "plays" && (argc == 5 || argc == 6)) {
        // What one key sound costs: the program's own player and media
        // commands, timed from the call to the first sample at the sink.
        rondu::platform::win32::Win32System system(soundPath(argc == 6 ? argv[5] : ""));
        rondu::typing::SoundPlayer player(system);
        const int count = std::atoi(argv[3]);
        std::FILE* out = std::fopen(argv[4], "w");
        if (!out) return 1;
        for (int i = 0; i < count; ++i) {
            Sleep(randomPause());
            const long long before = epochMicroseconds();
            player.play(1, argv[2], rondu::schemes::kLetterFile);
            std::fprintf(out, "%lld %lld\n", before, epochMicroseconds() - before);
        }
        std::fclose(out);
        Sleep(500);  // the last sound plays out before the player's alias goes
        return 0;
    }
    if (command == "idle" && (argc == 5 || argc == 6)) {
        // What sound costs at rest: one play, the quiet second, then a rest
        // that scripts/bench-wine watches in /proc (under Wine a Windows
        // process is one Linux process, its threads Linux tasks).
        rondu::platform::win32::Win32System system(soundPath(argc == 6 ? argv[5] : ""));
        rondu::typing::SoundPlayer player(system);
        player.play(1, argv[2], rondu::schemes::kLetterFile);
        Sleep(1500);
        std::ofstream(argv[4]) << "resting\n";
        Sleep(static_cast<DWORD>(std::atof(argv[3]) * 1000));
        return 0;
    }
    if (command == "shortcut" && argc == 4) {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const rondu::test::ShortcutFields fields = rondu::test::readShortcut(rondu::base::wide(argv[2]));
        std::ofstream out(argv[3], std::ios::binary);
        out << rondu::base::utf8(fields.target) << '\n'
            << rondu::base::utf8(fields.workingFolder) << '\n';
        return fields.loaded && out ? 0 : 1;
    }
    if (command == "shown" && argc == 5) {
        // Whether the program's window of that caption is (yes) or is not (no) on screen.
        const std::wstring title = wideArgument(3);
        const bool wanted = std::string(argv[4]) == "yes";
        return poll(seconds, [&] { return (windowCaptioned(title) != nullptr) == wanted; }) ? 0 : 1;
    }
    if (command == "click" && argc == 4) {
        HWND window = windowCaptioned(wideArgument(2));
        HWND button = buttonShowing(window, wideArgument(3));
        if (!button) return 1;
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) ? 0 : 1;
    }
    if (command == "highlighted" && argc == 5) {
        // Whether the window's first list box highlights that item.
        const std::wstring title = wideArgument(3), wanted = wideArgument(4);
        return poll(seconds, [&] {
            HWND list = nthChild(windowCaptioned(title), L"ListBox", 1);
            const LRESULT index = list ? SendMessageW(list, LB_GETCURSEL, 0, 0) : LB_ERR;
            if (index == LB_ERR) return false;
            std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, index, 0)) + 1, L'\0');
            text.resize(static_cast<std::size_t>(
                SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
            return text == wanted;
        }) ? 0 : 1;
    }
    if (command == "enabled" && argc == 6) {
        // Whether the window's button of that caption can be pressed (yes) or is drawn disabled (no).
        const std::wstring title = wideArgument(3), caption = wideArgument(4);
        const bool wanted = std::string(argv[5]) == "yes";
        return poll(seconds, [&] {
            HWND window = windowCaptioned(title);
            HWND button = buttonShowing(window, caption);
            return button && (IsWindowEnabled(button) != FALSE) == wanted;
        }) ? 0 : 1;
    }
    if (command == "answer" && argc == 6) {
        // A question of the program's (a message box of that caption) that
        // holds the text given, answered Yes or No.
        const std::wstring title = wideArgument(3), wanted = wideArgument(5);
        HWND box = nullptr;
        const bool asked = poll(seconds, [&] {
            for (box = nullptr; (box = FindWindowExW(nullptr, box, L"#32770", title.c_str()));) {
                if (!IsWindowVisible(box)) continue;
                for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                    if (textOf(c).find(wanted) != std::wstring::npos) return true;
            }
            return false;
        });
        HWND button = asked ? GetDlgItem(box, std::string(argv[4]) == "yes" ? IDYES : IDNO) : nullptr;
        DWORD_PTR result = 0;
        return button && SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) ? 0 : 1;
    }
    if (command == "drop" && argc >= 4) {
        // The record, the paths after it, each ended by a NUL and the list
        // by one more, written into the program's own memory: an HDROP is
        // global memory, which no message carries from one process to
        // another. DragQueryFileW locks it, which gives back the address of
        // memory that is no moveable handle; the DragFinish after it frees
        // nothing of the program's heap.
        HWND window = windowCaptioned(wideArgument(2));
        if (!window) return 1;
        std::wstring paths;
        for (int i = 3; i < argc; ++i) paths += wideArgument(i) + L'\0';
        paths += L'\0';
        std::vector<char> record(sizeof(DROPFILES) + paths.size() * sizeof(wchar_t));
        DROPFILES header{};
        header.pFiles = sizeof(DROPFILES);
        header.fWide = TRUE;
        std::memcpy(record.data(), &header, sizeof header);
        std::memcpy(record.data() + sizeof header, paths.data(), paths.size() * sizeof(wchar_t));
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        HANDLE program = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, id);
        if (!program) return failed("OpenProcess");
        void* there = VirtualAllocEx(program, nullptr, record.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!there) return failed("VirtualAllocEx");
        const bool written = WriteProcessMemory(program, there, record.data(), record.size(), nullptr);
        CloseHandle(program);
        if (!written) return failed("WriteProcessMemory");
        return PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(there), 0) ? 0 : failed("PostMessageW");
    }
    if (command == "tab-to" && (argc == 4 || argc == 5)) {
        HWND window = windowCaptioned(wideArgument(2));
        HWND wanted = nthChild(window, wideArgument(3), argc == 5 ? std::atoi(argv[4]) : 1);
        if (!wanted) return 1;
        const DWORD thread = GetWindowThreadProcessId(window, nullptr);
        for (int presses = 0; presses < 60; ++presses) {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            if (GetGUIThreadInfo(thread, &info) && (info.hwndFocus == wanted || IsChild(wanted, info.hwndFocus)))
                return 0;
            pressChord({VK_TAB}, 50);
            Sleep(250);
        }
        return 1;
    }
    if (command == "set-text" && (argc == 5 || argc == 6)) {
        HWND control = nthChild(windowCaptioned(wideArgument(2)), wideArgument(3), argc == 6 ? std::atoi(argv[5]) : 1);
        const std::wstring text = wideArgument(4);
        DWORD_PTR result = 0;
        return control && SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                              SMTO_ABORTIFHUNG, 5000, &result) ? 0 : 1;
    }
    if (command == "items" && argc == 5) {
        HWND box = nthChild(windowCaptioned(wideArgument(2)), L"ComboBox", std::atoi(argv[3]));
        if (!box) return 1;
        std::ofstream out(argv[4], std::ios::binary);
        const LRESULT count = SendMessageW(box, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            std::wstring item(static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
            item.resize(static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
            out << rondu::base::utf8(item) << '\n';
        }
        return out ? 0 : 1;
    }
    if (command == "press") {
        for (int i = 2; i < argc; ++i) {
            pressChord(keyCodes(argv[i]), 300);
            Sleep(500);
        }
        return 0;
    }
    if (command == "has-text" && argc == 5) {
        const std::wstring title = wideArgument(3), wanted = wideArgument(4);
        return poll(seconds, [&] {
            HWND window = windowCaptioned(title);
            for (HWND c = window ? GetWindow(window, GW_CHILD) : nullptr; c; c = GetWindow(c, GW_HWNDNEXT))
                if (shownCaption(textOf(c)).find(wanted) != std::wstring::npos) return true;
            return false;
        }) ? 0 : 1;
    }
    if (command == "icon" && argc == 4) {
        const bool wanted = std::string(argv[3]) == "yes";
        if (poll(seconds, [wanted] { return iconAdded() == wanted; })) return 0;
        const NOTIFYICONDATAW data = programIcon();
        std::fprintf(stderr, "icon: window %p, id %#x: %s\n", static_cast<void*>(data.hWnd), data.uID,
                     wanted ? "no icon of it in the notification area" : "still there");
        return 1;
    }
    if (command == "drop-icon") {
        NOTIFYICONDATAW data = programIcon();
        return data.uID && Shell_NotifyIconW(NIM_DELETE, &data) ? 0 : 1;
    }
    if (command == "taskbar-created") {
        HWND hwnd = host();
        return hwnd && PostMessageW(hwnd, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0) ? 0 : 1;
    }
    if (command == "tooltip" && argc == 4) {
        const std::wstring wanted = wideArgument(3);
        const auto shown = [](auto each) {
            for (HWND tip = nullptr; (tip = FindWindowExW(nullptr, tip, L"tooltips_class32", nullptr));)
                if (IsWindowVisible(tip) && each(textOf(tip))) return true;
            return false;
        };
        if (poll(seconds, [&] { return shown([&](const std::wstring& text) { return text == wanted; }); })) return 0;
        shown([](const std::wstring& text) {
            std::fprintf(stderr, "tooltip: a tooltip shows \"%s\"\n", rondu::base::utf8(text).c_str());
            return false;
        });
        return 1;
    }
    if (command == "focused" && (argc == 5 || argc == 6)) {
        HWND window = windowCaptioned(wideArgument(3));
        HWND wanted = nthChild(window, wideArgument(4), argc == 6 ? std::atoi(argv[5]) : 1);
        const DWORD thread = wanted ? GetWindowThreadProcessId(window, nullptr) : 0;
        return wanted && poll(seconds, [&] {
                   GUITHREADINFO info{};
                   info.cbSize = sizeof info;
                   return GetGUIThreadInfo(thread, &info) && info.hwndFocus == wanted;
               }) ? 0 : 1;
    }
    if (command == "page" && argc == 4) {
        HWND window = windowCaptioned(wideArgument(2));
        HWND tabs = window ? FindWindowExW(window, nullptr, L"SysTabControl32", nullptr) : nullptr;
        DWORD_PTR result = 0;
        return tabs && SendMessageTimeoutW(tabs, TCM_SETCURFOCUS, std::atoi(argv[3]), 0, SMTO_ABORTIFHUNG, 5000, &result)
                   ? 0 : 1;
    }
    if (command == "layout" && (argc == 4 || argc == 5)) {
        HWND window = windowCaptioned(wideArgument(2));
        return window && laidOut(window, std::atoi(argv[3]), argc == 5 && std::string(argv[4]) == "overlaps") ? 0 : 1;
    }
    if (command == "fits" && argc >= 5) {
        // The window of that kind, once it shows, measured as CaptionFit.h says.
        const std::string kind = argv[3], language = argv[4];
        const int most = argc > 5 ? std::atoi(argv[5]) : 0;
        HWND window = nullptr;
        const auto find = [&] {
            if (kind == "menu") return (window = popup()) != nullptr;
            window = windowCaptioned(kind == "about" ? L"class:RonduForm" : L"class:RonduPanel");
            return window != nullptr;
        };
        if (!poll(seconds, find)) {
            std::fprintf(stderr, "%s: no %s window shown\n", language.c_str(), kind.c_str());
            return 1;
        }
        Sleep(300);  // drawn
        if (kind == "menu") return menuFits(window, language, most) ? 0 : 1;
        if (kind == "about") return aboutCaptionsFit(window, language) ? 0 : 1;
        bool fine = laidOut(window, most, false, [&](int page) { return pageCaptionsFit(window, language, page); });
        RECT frame{};
        GetWindowRect(window, &frame);
        if (frame.right - frame.left > kLaptopWidth) {
            std::fprintf(stderr, "%s: the window is %ld px wide, more than %d\n", language.c_str(),
                         frame.right - frame.left, kLaptopWidth);
            fine = false;
        }
        return fine ? 0 : 1;
    }
    if (command == "pick" && argc == 4) {
        // The item of that text chosen in the window's drop-down list that
        // holds it, as a user chooses it: selected, and the window told.
        HWND window = windowCaptioned(wideArgument(2));
        const std::wstring wanted = wideArgument(3);
        for (HWND c = window ? GetWindow(window, GW_CHILD) : nullptr; c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (lstrcmpiW(className(c).c_str(), L"ComboBox") != 0) continue;
            const LRESULT index = SendMessageW(c, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(wanted.c_str()));
            if (index == CB_ERR) continue;
            SendMessageW(c, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
            return PostMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), CBN_SELCHANGE),
                                reinterpret_cast<LPARAM>(c)) ? 0 : 1;
        }
        return 1;
    }
    if (command == "mirrored" && argc == 5) {
        // Whether that window is laid out right to left (yes) or not (no).
        const std::wstring title = wideArgument(3);
        const bool wanted = std::string(argv[4]) == "yes";
        return poll(seconds, [&] {
            HWND window = windowCaptioned(title);
            return window && ((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0) == wanted;
        }) ? 0 : 1;
    }
    if (command == "places" && argc == 4) {
        HWND window = windowCaptioned(wideArgument(2));
        std::FILE* out = window ? std::fopen(argv[3], "w") : nullptr;
        if (!out) return 1;
        for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            const RECT r = clientPlace(window, c);
            std::fprintf(out, "%ls %ld %ld %ld %ld %d\n", className(c).c_str(), r.left, r.top, r.right, r.bottom,
                         IsWindowVisible(c) ? 1 : 0);
        }
        std::fclose(out);
        return 0;
    }
    if (command == "foreground" && argc == 4) {
        rondu::platform::win32::Win32System system;
        return poll(seconds, [&] { return system.foregroundProgram() == argv[3]; }) ? 0 : 1;
    }
    if (command == "devices" && argc == 3) {
        rondu::platform::win32::Win32System system;
        std::ofstream out(argv[2], std::ios::binary);
        for (const auto& device : system.outputDevices()) out << device.id << '\t' << device.description << '\n';
        return out ? 0 : 1;
    }
    if (command == "make-scheme" && argc == 4) {
        const std::string folder = argv[2];
        double hertz = std::atof(argv[3]);
        CreateDirectoryA(folder.c_str(), nullptr);
        // Each file its own tone, so a recording tells which one played.
        for (const char* name : {"letter", "space", "enter", "backspace", "bell"}) {
            writeTone(folder + "/" + name + ".wav", hertz);
            hertz += 200;
        }
        return 0;
    }
    if (command == "make-tone" && argc == 4) {
        const std::string file = argv[2];
        const auto slash = file.find_last_of("/\\");
        if (slash != std::string::npos) CreateDirectoryA(file.substr(0, slash).c_str(), nullptr);
        writeTone(file, std::atof(argv[3]));
        return 0;
    }
    return 2;
}
