// The wave files of the media commands on Windows: read whole and decoded by
// the portable RIFF reader (audio/RiffWave), the bundled schemes' format and
// every PCM and float wave; the file's size and write time tell a changed
// file from the cached one. Paths arrive as UTF-8.
#include <windows.h>

#include <algorithm>
#include <string>

#include "audio/MediaCommandParse.h"
#include "audio/RiffWave.h"
#include "audio/WaveCache.h"
#include "base/win32/WideText.h"

namespace rondu::audio {
namespace {

// Far more than ten seconds of any wave this player takes (8 channels of
// 64-bit float at 96 kHz is 61 MB); a larger file is cut, not read whole.
constexpr DWORD kMaxReadBytes = 64u << 20;

std::uint32_t openError(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? mci::kFileNotFound : mci::kInvalidFile;
}

}  // namespace

WaveLoad decodeWave(const std::string& path, double maxSeconds) {
    const HANDLE file = CreateFileW(base::wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {openError(GetLastError()), nullptr};
    LARGE_INTEGER size{};
    std::string bytes;
    // Only a file on disk: a pipe or device named like a wave would block.
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size)) {
        bytes.resize(static_cast<std::size_t>(std::min<LONGLONG>(size.QuadPart, kMaxReadBytes)));
        DWORD read = 0;
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) read = 0;
        bytes.resize(read);
    }
    CloseHandle(file);
    return decodeRiffWave(bytes, maxSeconds);
}

FileStamp stampFile(const std::string& path) {
    FileStamp stamp;
    const std::wstring name = base::wide(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data)) {
        stamp.error = openError(GetLastError());
        return stamp;
    }
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) {
        stamp.error = mci::kInvalidFile;
        return stamp;
    }
    std::wstring full(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length >= full.size()) {
        full.resize(length);
        length = GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    full.resize(length);
    stamp.key = base::utf8(full);
    stamp.size = static_cast<std::uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    stamp.mtimeNs = static_cast<std::int64_t>(static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 |
                                              data.ftLastWriteTime.dwLowDateTime) * 100;
    return stamp;
}

}  // namespace rondu::audio
