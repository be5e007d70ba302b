// The comforts on Windows, as members of the system seam:
//  - the volume: waveOutSetVolume on the process's own output, which the
//    media commands' sounds go through (per program since Windows Vista),
//    never the system's master volume;
//  - start at login: a shortcut "Rondu.lnk" in the user's Startup folder
//    (FOLDERID_Startup, IShellLinkW) whose working folder is the one of
//    rondu.exe, where it finds config\ and sound\ (a Run registry value
//    would start it in the wrong folder); unchecking deletes that shortcut;
//  - a full-screen foreground: SHQueryUserNotificationState (busy with a
//    full-screen program, full-screen Direct3D, presentation mode).
#include "platform/win32/Win32System.h"

#include <windows.h>
#include <mmsystem.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>

namespace rondu::platform::win32 {
namespace {

constexpr DWORD kFullWaveVolume = 0xFFFF;
constexpr const wchar_t* kShortcutName = L"\\Rondu.lnk";

std::wstring startupShortcut() {
    PWSTR folder = nullptr;
    std::wstring path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Startup, 0, nullptr, &folder))) path = std::wstring(folder) + kShortcutName;
    CoTaskMemFree(folder);
    return path;
}

std::wstring programPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

bool saveShortcut(const std::wstring& shortcut, const std::wstring& program) {
    const std::wstring folder = program.substr(0, program.find_last_of(L"\\/"));
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return false;
    bool saved = false;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->SetPath(program.c_str())) && SUCCEEDED(link->SetWorkingDirectory(folder.c_str())) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        saved = SUCCEEDED(file->Save(shortcut.c_str(), TRUE));
        file->Release();
    }
    link->Release();
    return saved;
}

}  // namespace

void Win32System::setOutputVolume(int percent) {
    const DWORD level = kFullWaveVolume * static_cast<DWORD>(percent) / 100;
    ::waveOutSetVolume(nullptr, MAKELONG(level, level));  // left and right
}

bool Win32System::startsAtLogin() {
    const std::wstring shortcut = startupShortcut();
    return !shortcut.empty() && GetFileAttributesW(shortcut.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32System::setStartsAtLogin(bool on) {
    const std::wstring shortcut = startupShortcut();
    if (shortcut.empty()) return false;
    if (!on) return DeleteFileW(shortcut.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
    const std::wstring program = programPath();
    if (program.empty()) return false;
    // The user-interface thread may or may not have COM already; either way
    // this call's own initialisation is undone after it.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const bool saved = saveShortcut(shortcut, program);
    if (SUCCEEDED(com)) CoUninitialize();
    return saved;
}

bool Win32System::fullScreenForeground() {
    QUERY_USER_NOTIFICATION_STATE state{};
    if (FAILED(SHQueryUserNotificationState(&state))) return false;
    return state == QUNS_BUSY || state == QUNS_RUNNING_D3D_FULL_SCREEN || state == QUNS_PRESENTATION_MODE;
}

}  // namespace rondu::platform::win32
