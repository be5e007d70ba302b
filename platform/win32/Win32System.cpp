#include "platform/win32/Win32System.h"

#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>
// mmsystem.h maps the name to its A/W form; the seam's member keeps its own.
#undef mciSendString

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "audio/Voices.h"
#include "audio/OutputBackends.h"
#include "platform/win32/FolderListing.h"
#include "platform/win32/OutputDeviceNews.h"
#include "platform/win32/SchemeToolProcess.h"
#include "base/win32/WideText.h"

namespace rondu::platform::win32 {
using base::wide;
using base::utf8;

namespace {

// Window and icon handles are 32-bit values on every Windows, sign-extended
// on x64; the core keeps them as 32-bit numbers.
template <typename Handle>
Handle handle(std::uint32_t value) {
    return reinterpret_cast<Handle>(static_cast<std::intptr_t>(static_cast<std::int32_t>(value)));
}

#ifdef _WIN64
static_assert(NOTIFYICONDATAA_V1_SIZE > sizeof(NotifyIconData), "x64 widens the handles");
#else
// The core's record is the shell's 88-byte ANSI record, field for field.
static_assert(NOTIFYICONDATAA_V1_SIZE == sizeof(NotifyIconData));
static_assert(offsetof(NOTIFYICONDATAA, hWnd) == offsetof(NotifyIconData, hWnd));
static_assert(offsetof(NOTIFYICONDATAA, uID) == offsetof(NotifyIconData, uID));
static_assert(offsetof(NOTIFYICONDATAA, uFlags) == offsetof(NotifyIconData, uFlags));
static_assert(offsetof(NOTIFYICONDATAA, uCallbackMessage) == offsetof(NotifyIconData, uCallbackMessage));
static_assert(offsetof(NOTIFYICONDATAA, hIcon) == offsetof(NotifyIconData, hIcon));
static_assert(offsetof(NOTIFYICONDATAA, szTip) == offsetof(NotifyIconData, szTip));
#endif

// Length of the longest prefix of text, at most limit bytes, that does not
// cut a UTF-8 sequence in two.
std::size_t utf8Prefix(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

}  // namespace

Win32System::Win32System(Sound sound) : sound_(sound) {}
Win32System::~Win32System() = default;

audio::MediaCommands* Win32System::player() {
    // Asked once, when sound is first wanted; no audio client is made here.
    if (!chosen_) {
        chosen_ = true;
        if (sound_ == Sound::Choose)
            if (std::unique_ptr<audio::Output> output = audio::chooseOutput())
                player_ = std::make_unique<audio::MediaCommands>(std::move(output));
    }
    return player_.get();
}

std::int16_t Win32System::getAsyncKeyState(int virtualKey) { return ::GetAsyncKeyState(virtualKey); }

std::int16_t Win32System::getKeyState(int virtualKey) { return ::GetKeyState(virtualKey); }

void Win32System::followMouseButtons(bool on) {
    if (followMouse_) followMouse_(on);
}

std::uint32_t Win32System::mciSendString(std::string_view command) {
    if (audio::MediaCommands* media = player()) return media->send(command);
    return ::mciSendStringW(wide(command).c_str(), nullptr, 0, nullptr);
}

// The media control interface has no limit of its own: the player's holds.
int Win32System::mediaVoices() { return static_cast<int>(audio::kMaxVoices); }

std::uint32_t Win32System::getPrivateProfileString(std::string_view section, std::string_view key,
                                                   std::string_view defaultValue, char* buffer,
                                                   std::uint32_t size, std::string_view fileName) {
    if (size == 0) return 0;
    // A value of n UTF-8 bytes never needs more than n UTF-16 units, so a
    // wide buffer of the same count holds all that can be handed back.
    std::vector<wchar_t> value(size, L'\0');
    const DWORD length = ::GetPrivateProfileStringW(wide(section).c_str(), wide(key).c_str(),
                                                    wide(defaultValue).c_str(), value.data(), size,
                                                    wide(fileName).c_str());
    const std::string text = utf8(std::wstring_view(value.data(), std::min<DWORD>(length, size - 1)));
    const std::size_t copied = utf8Prefix(text, size - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<std::uint32_t>(copied);
}

bool Win32System::writePrivateProfileString(std::string_view section, std::string_view key,
                                            std::string_view value, std::string_view fileName) {
    return ::WritePrivateProfileStringW(wide(section).c_str(), wide(key).c_str(), wide(value).c_str(),
                                        wide(fileName).c_str()) != FALSE;
}

bool Win32System::shellNotifyIcon(std::uint32_t message, const NotifyIconData& data) {
    // The tip is UTF-8 (the reason it gives may be Chinese): the wide record
    // carries it whole, where the ANSI one would read it in the code page.
    // On x64 the handles widen.
    NOTIFYICONDATAW record{};
    record.cbSize = NOTIFYICONDATAW_V1_SIZE;
    record.hWnd = handle<HWND>(data.hWnd);
    record.uID = data.uID;
    record.uFlags = data.uFlags;
    record.uCallbackMessage = data.uCallbackMessage;
    record.hIcon = handle<HICON>(data.hIcon);
    const std::wstring tip = wide(std::string_view(data.szTip, strnlen(data.szTip, sizeof data.szTip)));
    const std::size_t length = std::min(tip.size(), std::size(record.szTip) - 1);
    std::copy_n(tip.begin(), length, record.szTip);
    return ::Shell_NotifyIconW(message, &record) != FALSE;
}

std::intptr_t Win32System::shellExecute(WindowHandle owner, std::string_view verb, std::string_view file,
                                        std::string_view parameters, std::string_view directory,
                                        int showCommand) {
    const HINSTANCE result =
        ::ShellExecuteW(handle<HWND>(owner), wide(verb).c_str(), wide(file).c_str(), wide(parameters).c_str(),
                        wide(directory).c_str(), showCommand);
    return reinterpret_cast<std::intptr_t>(result);
}

// To the Recycle Bin, which takes only a full path, in a list that ends
// with an empty name; no question, progress or error box.
bool Win32System::moveToTrash(const std::string& path) {
    std::wstring relative = wide(path);
    for (wchar_t& c : relative)
        if (c == L'/') c = L'\\';
    const DWORD length = ::GetFullPathNameW(relative.c_str(), 0, nullptr, nullptr);
    if (length == 0) return false;
    std::wstring full(length, L'\0');
    full.resize(::GetFullPathNameW(relative.c_str(), length, full.data(), nullptr));
    if (::GetFileAttributesW(full.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    full.append(2, L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = full.c_str();
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    return ::SHFileOperationW(&operation) == 0 && !operation.fAnyOperationsAborted;
}

std::optional<std::vector<DirEntry>> Win32System::listFolder(const std::string& folder) {
    return win32::listFolder(folder);
}

}  // namespace rondu::platform::win32
