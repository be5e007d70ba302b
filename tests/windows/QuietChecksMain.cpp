// Where sounds are held back, through the program's own Windows backend,
// run under Wine (tests/windows/quiet-checks.sh sets the session up):
//   rondu_quiet_checks            the foreground program's name (Wine's
//                                 notepad, a copy of this program under a
//                                 name outside ASCII, a taskbar and this
//                                 program's own windows in front), the
//                                 microphone's state as the system records it
//                                 (a table of registry states, watched by one
//                                 watch), and another process recording
//   rondu_quiet_checks capture    the recording alone, where there is no
//                                 capture device to record from
// A copy of this program plays the other process: "window ROLE" shows
// windows and holds them, "record" records from the default capture
// endpoint. Prints what it sees and what the asks cost; "FAIL" lines and a
// non-zero exit for what is wrong.
// The seam's headers come first: windows.h turns some of their names into macros.
#include "platform/win32/Win32System.h"
#include "base/win32/WideText.h"

#include <windows.h>
#include <objbase.h>
#include <mmdeviceapi.h>
#include <audioclient.h>
#include <audiopolicy.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using rondu::base::utf8;
using rondu::platform::win32::Win32System;

int failures = 0;

void check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) ++failures;
}

constexpr const wchar_t* kOtherProgram = L"Zo\u00eb\u901a\u8bdd.exe";  // "Zoë通话.exe"
constexpr const wchar_t* kReady = L"RonduQuietChecksReady";
constexpr const wchar_t* kDone = L"RonduQuietChecksDone";

std::wstring selfPath() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

template <typename Found>
bool poll(DWORD milliseconds, Found found) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (!found()) {
        if (GetTickCount64() > deadline) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(50);
    }
    return true;
}

DWORD foregroundProcess() {
    DWORD process = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &process);
    return process;
}

// The top-level windows from the top of the Z-order down, for a failure's story.
void showZOrder() {
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (!IsWindowVisible(w)) continue;
        wchar_t name[64] = {};
        GetClassNameW(w, name, 64);
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        std::printf("      window %s, process %lu%s\n", utf8(name).c_str(), process,
                    w == GetForegroundWindow() ? " (foreground)" : "");
    }
}

HWND makeWindow(const wchar_t* className, DWORD exStyle, HWND owner, bool shown) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = DefWindowProcW;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = className;
    RegisterClassW(&cls);
    HWND window = CreateWindowExW(exStyle, className, L"quiet checks", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, owner,
                                  nullptr, cls.hInstance, nullptr);
    if (shown)
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return window;
}

// The other process's part. "program": one plain window in front.
// "taskbar": above the program below, windows no user calls a program's
// (a tool window, an owned one, a hidden one), then a taskbar in front.
int holdWindows(const std::string& role) {
    if (role == "program") makeWindow(L"RonduQuietProgram", 0, nullptr, true);
    else {
        HWND owner = makeWindow(L"RonduQuietHidden", 0, nullptr, false);
        makeWindow(L"RonduQuietOwned", 0, owner, true);
        makeWindow(L"RonduQuietTool", WS_EX_TOOLWINDOW, nullptr, true);
    }
    HWND front = role == "program"    ? FindWindowW(L"RonduQuietProgram", nullptr)
                 : role == "overflow" ? makeWindow(L"NotifyIconOverflowWindow", WS_EX_TOPMOST, nullptr, true)
                                      : makeWindow(L"Shell_TrayWnd", WS_EX_TOPMOST, nullptr, true);
    SetForegroundWindow(front);
    const HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, kReady);
    const HANDLE done = OpenEventW(SYNCHRONIZE, FALSE, kDone);
    SetEvent(ready);
    poll(60000, [&] { return WaitForSingleObject(done, 0) == WAIT_OBJECT_0; });
    return 0;
}

// Records from the default capture endpoint until told to stop; ends at
// once with exit code 3 when there is nothing to record from.
int record() {
    IMMDeviceEnumerator* devices = nullptr;
    IMMDevice* endpoint = nullptr;
    IAudioClient* client = nullptr;
    WAVEFORMATEX* format = nullptr;
    const bool started =
        SUCCEEDED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator),
                                   reinterpret_cast<void**>(&devices))) &&
        SUCCEEDED(devices->GetDefaultAudioEndpoint(eCapture, eConsole, &endpoint)) &&
        SUCCEEDED(endpoint->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, reinterpret_cast<void**>(&client))) &&
        SUCCEEDED(client->GetMixFormat(&format)) &&
        SUCCEEDED(client->Initialize(AUDCLNT_SHAREMODE_SHARED, 0, 2000000, 0, format, nullptr)) &&
        SUCCEEDED(client->Start());
    if (!started) return 3;
    SetEvent(OpenEventW(EVENT_MODIFY_STATE, FALSE, kReady));
    WaitForSingleObject(OpenEventW(SYNCHRONIZE, FALSE, kDone), 60000);
    client->Stop();
    return 0;
}

// Starts the other process (a copy of this program) in a role and waits
// until it is ready (false when it ended first); finish() ends it.
struct Other {
    PROCESS_INFORMATION info{};
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, kReady);
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, kDone);
    ~Other() { CloseHandle(ready), CloseHandle(done); }

    bool start(const std::wstring& exe, const std::wstring& arguments) {
        ResetEvent(ready), ResetEvent(done);
        std::wstring line = L"\"" + exe + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
            return false;
        const HANDLE both[] = {ready, info.hProcess};
        return WaitForMultipleObjects(2, both, FALSE, 60000) == WAIT_OBJECT_0;
    }
    DWORD finish() {
        SetEvent(done);
        DWORD code = 1;
        if (info.hProcess && WaitForSingleObject(info.hProcess, 30000) == WAIT_OBJECT_0)
            GetExitCodeProcess(info.hProcess, &code);
        CloseHandle(info.hProcess), CloseHandle(info.hThread);
        info = {};
        return code;
    }
};

void foreground() {
    Win32System system;
    // Wine's notepad, started as a user would, named as Windows spells it.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION notepad{};
    wchar_t line[] = L"notepad.exe";
    check(CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &notepad),
          "notepad.exe starts");
    WaitForInputIdle(notepad.hProcess, 30000);
    check(poll(30000, [&] { return foregroundProcess() == notepad.dwProcessId; }), "notepad takes the foreground");
    std::string name = system.foregroundProgram();
    check(name == "notepad.exe", "notepad in front is \"notepad.exe\": \"" + name + "\"");

    const std::wstring other = kOtherProgram;
    check(CopyFileW(selfPath().c_str(), other.c_str(), FALSE), "a copy of this program as " + utf8(other));
    Other process;
    struct Case {
        const wchar_t* role;
        const char* expected;
        const char* what;
    };
    const std::string otherName = utf8(other);
    for (const Case& c : {Case{L"program", otherName.c_str(), "a program named outside ASCII in front"},
                          Case{L"taskbar", "notepad.exe", "the taskbar in front (above it a hidden, an owned and a "
                                                          "tool window of another process)"},
                          Case{L"overflow", "notepad.exe", "the taskbar's overflow of icons in front"}}) {
        if (!process.start(other, std::wstring(L"window ") + c.role)) {
            check(false, std::string("the other process shows its windows for: ") + c.what);
            process.finish();
            continue;
        }
        poll(10000, [&] { return foregroundProcess() == process.info.dwProcessId; });
        name = system.foregroundProgram();
        check(name == c.expected, std::string(c.what) + ": \"" + name + "\"");
        if (name != c.expected) showZOrder();
        process.finish();
        poll(10000, [&] { return foregroundProcess() == notepad.dwProcessId; });
    }

    // This program's own windows in front, as the menu's window is when the
    // menu opens: the program meant is the one before.
    for (bool shown : {true, false}) {
        HWND own = makeWindow(L"RonduQuietOwn", 0, nullptr, shown);
        SetForegroundWindow(own);
        poll(2000, [&] { return GetForegroundWindow() == own; });
        name = system.foregroundProgram();
        check(name == "notepad.exe",
              std::string("this program's own ") + (shown ? "window" : "hidden window") + " in front: \"" + name + "\"");
        DestroyWindow(own);
    }
    TerminateProcess(notepad.hProcess, 0);
    CloseHandle(notepad.hProcess), CloseHandle(notepad.hThread);
}

// The consent store as the system keeps it, written here in its place.
constexpr const wchar_t* kStore =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\CapabilityAccessManager\\ConsentStore\\microphone";
constexpr ULONGLONG kSomeTime = 133400000000000000ULL;  // a FILETIME in 2023

void setEntry(const std::wstring& entry, const ULONGLONG* start, ULONGLONG stop) {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, (std::wstring(kStore) + L"\\" + entry).c_str(), 0, nullptr, 0, KEY_WRITE,
                    nullptr, &key, nullptr);
    RegSetValueExW(key, L"Value", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"Allow"), 12);
    if (start) RegSetValueExW(key, L"LastUsedTimeStart", 0, REG_QWORD, reinterpret_cast<const BYTE*>(start), 8);
    RegSetValueExW(key, L"LastUsedTimeStop", 0, REG_QWORD, reinterpret_cast<const BYTE*>(&stop), 8);
    RegCloseKey(key);
}
void inUse(const std::wstring& entry) { setEntry(entry, &kSomeTime, 0); }
void stopped(const std::wstring& entry) {
    const ULONGLONG later = kSomeTime + 600000000;
    setEntry(entry, &kSomeTime, later);
}

double millisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}
double timed(const std::function<void()>& call) {
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    call();
    return millisecondsSince(start);
}

void consentStore() {
    RegDeleteTreeW(HKEY_CURRENT_USER, kStore);
    const std::wstring storeApp = L"Vendor.Caller_8abcdefgh";
    const std::wstring desktop = L"NonPackaged\\C:#Program Files#Caller#caller.exe";
    std::wstring own = selfPath();
    for (wchar_t& c : own)
        if (c == L'\\') c = L'#';
    own = L"NonPackaged\\" + own;

    Win32System system;
    inUse(storeApp);
    check(!system.microphoneInUse(), "not watched: false, whatever the system says");
    RegDeleteTreeW(HKEY_CURRENT_USER, kStore);
    system.watchMicrophones(true);

    // One watch through every step: each answer must follow the change
    // before it at once, not a remembered one.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool expected;
    };
    const Step steps[] = {
        {"no consent store", [] {}, false},
        {"a store app that used the microphone and stopped", [&] { stopped(storeApp); }, false},
        {"the store app recording", [&] { inUse(storeApp); }, true},
        {"the store app stopped again", [&] { stopped(storeApp); }, false},
        {"a desktop program recording", [&] { inUse(desktop); }, true},
        {"the desktop program stopped", [&] { stopped(desktop); }, false},
        {"this program's own entry recording (it never records)", [&] { inUse(own); }, false},
        {"an entry with a stop of 0 and no start (consent only)",
         [&] { setEntry(L"NonPackaged\\C:#Other#never.exe", nullptr, 0); }, false},
        {"the store deleted while watched", [] { RegDeleteTreeW(HKEY_CURRENT_USER, kStore); }, false},
        {"the store made anew with a desktop program recording", [&] { inUse(desktop); }, true},
        {"the watch ended", [&] { system.watchMicrophones(false); }, false},
        {"watched again", [&] { system.watchMicrophones(true); }, true},
    };
    for (const Step& step : steps) {
        step.change();
        const bool first = system.microphoneInUse(), again = system.microphoneInUse();
        check(first == step.expected && again == step.expected,
              std::string(step.what) + ": " + (first ? "true" : "false") + ", then " + (again ? "true" : "false"));
    }

    // What an ask costs while a sound is due: the first of a watch, one
    // after a change (the store read again, here 40 entries as a machine
    // with some history keeps), and the usual one with nothing changed.
    for (int i = 0; i < 40; ++i) stopped(L"NonPackaged\\C:#Programs#program" + std::to_wstring(i) + L".exe");
    system.watchMicrophones(false);
    system.watchMicrophones(true);
    const double first = timed([&] { system.microphoneInUse(); });
    stopped(desktop);
    const double changed = timed([&] { system.microphoneInUse(); });
    const double usual = timed([&] {
                             for (int i = 0; i < 1000; ++i) system.microphoneInUse();
                         }) / 1000;
    std::printf("cost of an ask: first %.3f ms, after a change %.3f ms, unchanged %.4f ms\n", first, changed, usual);
    RegDeleteTreeW(HKEY_CURRENT_USER, kStore);
}

// Whether this system lists the capture endpoint's sessions at all (Wine 8
// does not: E_NOTIMPL); where it does, another process's recording counts.
const char* sessionsListed(bool& listed) {
    listed = false;
    IMMDeviceEnumerator* devices = nullptr;
    IMMDevice* endpoint = nullptr;
    IAudioSessionManager2* manager = nullptr;
    IAudioSessionEnumerator* sessions = nullptr;
    HRESULT result = CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator),
                                      reinterpret_cast<void**>(&devices));
    if (SUCCEEDED(result)) result = devices->GetDefaultAudioEndpoint(eCapture, eConsole, &endpoint);
    if (FAILED(result)) return "no capture endpoint";
    result = endpoint->Activate(__uuidof(IAudioSessionManager2), CLSCTX_ALL, nullptr, reinterpret_cast<void**>(&manager));
    if (SUCCEEDED(result)) result = manager->GetSessionEnumerator(&sessions);
    listed = SUCCEEDED(result);
    return result == E_NOTIMPL ? "sessions not listed (E_NOTIMPL)" : listed ? "sessions listed" : "sessions not listed";
}

// With a device the session's virtual microphone is recorded from; without
// one there is nothing to record and nothing must fail.
void capture(bool withDevice) {
    Win32System system;
    system.watchMicrophones(true);
    bool listed = false;
    const char* what = "";
    const double listing = timed([&] { what = sessionsListed(listed); });
    std::printf("default capture endpoint: %s (asked in %.3f ms)\n", what, listing);
    check(!system.microphoneInUse(), "nobody recording: false");
    Other recorder;
    const bool recording = recorder.start(kOtherProgram, L"record");
    const double cost = timed([&] { system.microphoneInUse(); });
    const bool during = system.microphoneInUse();
    const DWORD code = recorder.finish();
    std::printf("first ask while another process records: %.3f ms\n", cost);
    check(recording == withDevice && code == (recording ? 0u : 3u),
          std::string("another process ") + (recording ? "recorded from the default endpoint" : "found nothing to record"));
    check(during == (recording && listed),
          std::string("while it records: ") + (during ? "true" : "false") + " (" + what + ")");
    check(!system.microphoneInUse(), "after the recording: false");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (command == "window" && argc == 3) return holdWindows(argv[2]);
    if (command == "record") return record();
    if (command.empty()) {
        foreground();
        consentStore();
    }
    else if (command != "capture") {
        std::fprintf(stderr, "usage: %s [capture]\n", argv[0]);
        return 2;
    }
    else CopyFileW(selfPath().c_str(), kOtherProgram, FALSE);
    capture(command.empty());
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}
