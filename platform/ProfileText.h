#pragma once
// Windows profile (INI) file rules as plain string functions, so every
// backend reads and writes config files exactly as GetPrivateProfileStringA /
// WritePrivateProfileStringA do on the same bytes. No file I/O here: callers
// load the bytes, hand them to getFileString / writeFileString (or decode()
// them, apply the rules to the text and encode() the result) and store the
// result (atomically) themselves.
//
// Rules shared by all three functions:
//  - section and key names match without ASCII letter case, ignoring blanks
//    around them (in the file and in the arguments); an empty name never matches;
//  - only the first section of a name counts, and the first key of a name in it;
//  - lines before the first section and lines without '=' are not keys;
//  - one leading UTF-8 byte order mark is skipped (a second belongs to the
//    first line); lines end with LF or CRLF.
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
// (without the NUL). A value cut short ends before a UTF-8 sequence that would
// not fit whole. size 0 copies nothing and returns 0. Bytes of buffer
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

// How a file's bytes hold its text. Windows reads a file that starts with a
// UTF-16 byte order mark (what Notepad saves as "Unicode") as UTF-16, and
// writes into it in the same encoding, byte order mark and all. Any other
// file is read as it is (UTF-8 or ANSI), even if it looks like UTF-16.
enum class Encoding { Bytes, Utf16Le, Utf16Be };

// A file as the rules above read it: a UTF-16 file's text in UTF-8 (its byte
// order mark too, which the rules skip as UTF-8's), any other file's bytes as
// they are.
struct FileText {
    Encoding encoding = Encoding::Bytes;
    std::string text;
    // A UTF-16 file's last byte when the byte count is odd: not part of the
    // text, kept at the end of the file.
    std::string oddByte;
};

// encode(decode(bytes)) == bytes for any bytes, so a write changes only what
// the rules change: a UTF-16 code unit without its surrogate partner decodes
// to its own three-byte sequence and encodes back to the same unit.
FileText decode(std::string bytes);

// The file's bytes for its (possibly rewritten) text; a UTF-16 text carries
// its byte order mark, as decode() left it. For UTF-16, a byte that starts no
// UTF-8 sequence becomes U+FFFD, as Windows converts such bytes.
std::string encode(const FileText& file);

// getString and write on a file's bytes, UTF-16 or not: fileBytes nullopt =
// no file. The written file keeps the encoding it had; a new file is bytes.
std::uint32_t getFileString(const std::optional<std::string>& fileBytes, std::string_view section,
                            std::string_view key, std::string_view defaultValue, char* buffer, std::uint32_t size);
std::string writeFileString(const std::optional<std::string>& fileBytes, std::string_view section,
                            std::string_view key, std::string_view value);

}  // namespace rondu::platform::profile
