#pragma once
// The profile calls on real files: the text rules come from
// platform/ProfileText.h, as does the encoding of the file (UTF-16 or bytes);
// this part only loads and stores the bytes.
//  - reads see a missing, unreadable or non-regular file as no file;
//  - writes replace the file atomically (temporary file beside it, fsync,
//    rename), keep its permission bits and never create its folder.
#include <cstdint>
#include <string_view>

namespace rondu::platform::linux_ {

// GetPrivateProfileString on a real file (fileName relative to the working directory or absolute).
std::uint32_t getProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                               char* buffer, std::uint32_t size, std::string_view fileName);

// WritePrivateProfileString: false when the folder is missing or not writable; never creates the folder.
bool writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view fileName);

}  // namespace rondu::platform::linux_
