// The comforts on Windows, as members of the system seam:
//  - the volume: with the portable player, its gain in the mix (as on
//    Linux); with the media control interface, the volume control of the mixer of the output the media
//    commands play to (the wave mapper's preferred device). Since Windows
//    Vista that control is the program's own audio session, which every
//    sound the media commands open joins, never the system's master volume.
//    (waveOutSetVolume(NULL, ...) reaches that session on Windows too, but
//    Wine takes only the handle of an open device there and fails on a
//    device id; the media commands never hand their handles out.)
//  - start at login: a shortcut "Rondu.lnk" in the user's Startup folder
//    (FOLDERID_Startup, IShellLinkW) whose working folder is the one of
//    rondu.exe, where it finds config\ and sound\ (a Run registry value
//    would start it in the wrong folder); unchecking deletes that shortcut;
//  - a full-screen foreground: SHQueryUserNotificationState (busy with a
//    full-screen program, full-screen Direct3D, presentation mode).
#include "platform/win32/Win32System.h"

#include <windows.h>
#include <mmsystem.h>
#include <mmddk.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <string>

#include "base/win32/WideText.h"
#include "platform/win32/OutputDeviceNews.h"
#include "platform/win32/ProgramPath.h"

namespace rondu::platform::win32 {
namespace {

constexpr const wchar_t* kShortcutName = L"\\Rondu.lnk";

std::wstring startupShortcut() {
    PWSTR folder = nullptr;
    std::wstring path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Startup, 0, nullptr, &folder))) path = std::wstring(folder) + kShortcutName;
    CoTaskMemFree(folder);
    return path;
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

// Variation and the device choice need the portable player; the media
// control interface plays every sound as it is, on the default device.
void Win32System::setSoundVariation(int variation) {
    if (audio::MediaCommands* media = player()) media->setVariation(variation);
}

void Win32System::setOutputDevice(const std::string& id) {
    if (audio::MediaCommands* media = player()) media->setDevice(id);
}

std::vector<System::OutputDevice> Win32System::outputDevices() {
    if (audio::MediaCommands* media = player()) return media->devices();
    return {};
}

void Win32System::followOutputDevices(std::function<void()> changed) {
    deviceNews_.reset();
    if (changed) deviceNews_ = std::make_unique<OutputDeviceNews>(std::move(changed));
}

void Win32System::setOutputVolume(int percent) {
    if (audio::MediaCommands* media = player()) return media->setVolume(percent);
    percent = std::min(percent, 100);  // the mixer's control tops out at the device's own level
    // The device the wave mapper plays to; the first one when it cannot say.
    DWORD device = 0, status = 0;
    if (::waveOutMessage(reinterpret_cast<HWAVEOUT>(static_cast<UINT_PTR>(WAVE_MAPPER)), DRVM_MAPPER_PREFERRED_GET,
                         reinterpret_cast<DWORD_PTR>(&device), reinterpret_cast<DWORD_PTR>(&status)) !=
            MMSYSERR_NOERROR ||
        device == static_cast<DWORD>(-1))
        device = 0;
    UINT id = 0;
    if (::mixerGetID(reinterpret_cast<HMIXEROBJ>(static_cast<UINT_PTR>(device)), &id, MIXER_OBJECTF_WAVEOUT) !=
        MMSYSERR_NOERROR)
        return;
    const auto mixer = reinterpret_cast<HMIXEROBJ>(static_cast<UINT_PTR>(id));

    MIXERLINEW line{};
    line.cbStruct = sizeof line;
    line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
    if (::mixerGetLineInfoW(mixer, &line, MIXER_OBJECTF_MIXER | MIXER_GETLINEINFOF_COMPONENTTYPE) !=
        MMSYSERR_NOERROR)
        return;
    MIXERCONTROLW control{};
    MIXERLINECONTROLSW controls{};
    controls.cbStruct = sizeof controls;
    controls.dwLineID = line.dwLineID;
    controls.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
    controls.cControls = 1;
    controls.cbmxctrl = sizeof control;
    controls.pamxctrl = &control;
    if (::mixerGetLineControlsW(mixer, &controls, MIXER_OBJECTF_MIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE) !=
        MMSYSERR_NOERROR)
        return;

    // One value for all channels; the scale is the control's own.
    const DWORD low = control.Bounds.dwMinimum, high = control.Bounds.dwMaximum;
    MIXERCONTROLDETAILS_UNSIGNED value{low + static_cast<DWORD>((static_cast<ULONGLONG>(high - low) * percent) / 100)};
    MIXERCONTROLDETAILS details{};
    details.cbStruct = sizeof details;
    details.dwControlID = control.dwControlID;
    details.cChannels = 1;
    details.cbDetails = sizeof value;
    details.paDetails = &value;
    ::mixerSetControlDetails(mixer, &details, MIXER_OBJECTF_MIXER | MIXER_SETCONTROLDETAILSF_VALUE);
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

// A program without a console has nowhere to say it.
// The language of the user's interface ("ja-JP"), as Windows names it.
std::string Win32System::userLocale() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) <= 0)
        return {};
    return base::utf8(std::wstring_view(name));
}

void Win32System::notice(std::string_view) {}

}  // namespace rondu::platform::win32
