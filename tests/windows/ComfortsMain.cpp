// The comforts through the program's own Windows backend, run under Wine:
//   rondu_comfort_checks       the Startup shortcut (written, read back,
//                              removed, nothing else touched) and what the
//                              full-screen query says
//   rondu_comfort_checks play SCHEME FILE COUNT PERCENT...
//                              for each level: sets the output volume, then
//                              plays the file COUNT times with the player's
//                              own media commands, 600 ms apart (the
//                              recording is judged by comfort-volume.sh)
// Prints what it sees; "FAIL" lines and a non-zero exit for what is wrong.
// The seam's headers come first: windows.h turns some of their names into macros.
#include "platform/win32/Win32System.h"
#include "typing/SoundPlayer.h"
#include "ShortcutFields.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

using rondu::platform::win32::Win32System;
using rondu::test::readShortcut;
using rondu::test::ShortcutFields;

int failures = 0;

void check(bool ok, const char* what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok) ++failures;
}

std::string narrow(const std::wstring& text) {
    std::string out(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(out.empty() ? 0 : out.size() - 1);
    return out;
}

bool samePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

std::wstring startupFolder() {
    PWSTR folder = nullptr;
    std::wstring path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Startup, 0, nullptr, &folder))) path = folder;
    CoTaskMemFree(folder);
    return path;
}

std::set<std::wstring> folderNames(const std::wstring& folder) {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do names.insert(found.cFileName);
    while (FindNextFileW(find, &found));
    FindClose(find);
    return names;
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void startAtLogin() {
    Win32System system;
    const std::wstring folder = startupFolder();
    std::printf("Startup folder: %s\n", narrow(folder).c_str());
    check(!folder.empty(), "the Startup folder is known");
    if (folder.empty()) return;
    const std::wstring shortcut = folder + L"\\Rondu.lnk";

    // Someone else's entry beside ours must outlive our removal.
    CreateDirectoryW(folder.c_str(), nullptr);
    const HANDLE other = CreateFileW((folder + L"\\Other program.lnk").c_str(), GENERIC_WRITE, 0, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(other);
    const std::set<std::wstring> before = folderNames(folder);

    check(!system.startsAtLogin(), "off before the first switch");
    check(system.setStartsAtLogin(false), "off when already off succeeds");
    // As the program's user-interface thread, which never starts COM itself.
    check(system.setStartsAtLogin(true), "switching on succeeds on a thread without COM");
    check(exists(shortcut), "Rondu.lnk is in the Startup folder");
    check(system.startsAtLogin(), "on after switching on");

    std::wstring self(MAX_PATH * 2, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    const std::wstring selfFolder = self.substr(0, self.find_last_of(L"\\/"));
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const ShortcutFields fields = readShortcut(shortcut);
    std::printf("shortcut target: %s\nshortcut working folder: %s\n", narrow(fields.target).c_str(),
                narrow(fields.workingFolder).c_str());
    check(fields.loaded, "the shortcut loads as a shell link");
    check(samePath(fields.target, self), "its target is this program");
    check(samePath(fields.workingFolder, selfFolder), "its working folder is this program's folder");

    // Again, now that the thread has COM: the shortcut is rewritten in place.
    check(system.setStartsAtLogin(true), "switching on again succeeds on a thread with COM");
    std::set<std::wstring> withOurs = before;
    withOurs.insert(L"Rondu.lnk");
    check(folderNames(folder) == withOurs, "the Startup folder holds one shortcut more");
    CoUninitialize();

    check(system.setStartsAtLogin(false), "switching off succeeds");
    check(!exists(shortcut), "Rondu.lnk is gone");
    check(folderNames(folder) == before, "the rest of the Startup folder is unchanged");
    check(!system.startsAtLogin(), "off after switching off");
    check(system.setStartsAtLogin(false), "off when already off succeeds");
}

void fullScreen() {
    QUERY_USER_NOTIFICATION_STATE state{};
    const HRESULT result = SHQueryUserNotificationState(&state);
    std::printf("SHQueryUserNotificationState: result 0x%08lX, state %d\n", static_cast<unsigned long>(result),
                static_cast<int>(state));
    Win32System system;
    const bool busy = system.fullScreenForeground();
    std::printf("fullScreenForeground: %s\n", busy ? "true" : "false");
    // Wine 8 answers every query with "accepts notifications" (S_OK) without
    // looking at any window: under Wine a full-screen program is never seen,
    // and only this quiet answer and its reading can be checked.
    check(result == S_OK && state == QUNS_ACCEPTS_NOTIFICATIONS, "the query answers \"accepts notifications\"");
    check(!busy, "that is no full-screen foreground");
}

// Each level in turn: the volume set, then the file played count times.
int play(const char* scheme, const char* file, int count, char** levels, int levelCount) {
    Win32System system;
    rondu::typing::SoundPlayer player(system);
    for (int l = 0; l < levelCount; ++l) {
        const int percent = std::atoi(levels[l]);
        system.setOutputVolume(percent);
        for (int i = 0; i < count; ++i) {
            player.play(1, scheme, file);
            Sleep(600);
        }
        std::printf("played %s%s %d times at %d %%\n", scheme, file, count, percent);
    }
    system.mciSendString(std::string("close ").append(rondu::typing::kAlias));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    int status = 2;
    if (argc == 1) {
        startAtLogin();
        fullScreen();
        status = failures == 0 ? 0 : 1;
    }
    else if (command == "play" && argc >= 6) status = play(argv[2], argv[3], std::atoi(argv[4]), argv + 5, argc - 5);
    else std::fprintf(stderr, "usage: %s [play SCHEME FILE COUNT PERCENT...]\n", argv[0]);
    std::fflush(stdout);
    return status;
}
