#pragma once
// Windows profile (INI) file rules as plain string functions, so every
// backend reads and writes config files exactly as GetPrivateProfileStringA /
// WritePrivateProfileStringA do on the same bytes. No file I/O here: callers
// load the text and store the result (atomically) themselves.
//
// Rules shared by all three functions:
//  - section and key names match without ASCII letter case, ignoring blanks
//    around them (in the file and in the arguments); an empty name never matches;
//  - only the first section of a name counts, and the first key of a name in it;
//  - lines before the first section and lines without '=' are not keys;
//  - a leading UTF-8 byte order mark is skipped; lines end with LF or CRLF.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rondu::platform::profile {

// Value of key in section, as GetPrivateProfileString finds it: blanks around
// it removed, then one pair of matching enclosing quotes (" or ') removed.
// The value ends at a NUL byte, as a C string would. nullopt when the section
// or key is missing; an empty string for "key=".
std::optional<std::string> lookup(std::string_view text, std::string_view section, std::string_view key);

// GetPrivateProfileString's buffer contract: fileText nullopt = no file.
// Copies the value, or the default (trailing spaces of the default removed),
// at most size - 1 chars then a NUL, and returns the number of chars copied
// (without the NUL). size 0 copies nothing and returns 0. Bytes of buffer
// past the NUL are left untouched.
std::uint32_t getString(const std::optional<std::string>& fileText, std::string_view section, std::string_view key,
                        std::string_view defaultValue, char* buffer, std::uint32_t size);

// The file text after WritePrivateProfileString(section, key, value);
// fileText nullopt = no file yet. Only the value of an existing key is
// replaced; a missing key goes after the last non-blank line of its section,
// a missing section is appended at the end. Every other byte stays as it was.
// New lines use the file's first line ending (CRLF for a new file). The value
// is written verbatim: a line break inside it would start a new line. With an
// empty section or key name the text is returned unchanged.
std::string write(const std::optional<std::string>& fileText, std::string_view section, std::string_view key,
                  std::string_view value);

}  // namespace rondu::platform::profile
