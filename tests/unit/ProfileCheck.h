#pragma once
// The one check of a profile read against a case of the table, for every
// implementation that replays it: the text rules, the Linux file, and the
// real Windows calls under Wine. It needs no test framework, so the Windows
// replay can print what differed while the gtest suites expect it empty.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/unit/ProfileCases.h"

namespace rondu::test {

// What the read writes outside the value and its NUL shows against this fill;
// the slack past `size` catches writes beyond the promised range.
inline constexpr char kProfileFill = '#';
inline constexpr std::size_t kProfileSlack = 8;

// The case's section, key and size come from the case; the read decides
// which file it looks at.
using ProfileRead = std::function<std::uint32_t(const char* section, const char* key, const char* defaultValue,
                                                char* buffer, std::uint32_t size)>;

// Bytes as a C string literal, control and non-ASCII bytes escaped.
inline std::string shownBytes(std::string_view bytes) {
    std::string out = "\"";
    for (const unsigned char c : bytes) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '"' || c == '\\') out += '\\', out += static_cast<char>(c);
        else if (c < 32 || c >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else out += static_cast<char>(c);
    }
    return out + "\"";
}

// Empty when the read behaves as the case says (its return, the value and
// its NUL, every other byte left alone), else what differed.
inline std::string profileReadDiffers(const ProfileRead& read, const ProfileCase& c, const char* defaultValue) {
    std::vector<char> buffer(c.size + kProfileSlack, kProfileFill);
    const std::uint32_t got = read(c.section, c.key, defaultValue, buffer.data(), c.size);
    std::ostringstream diff;
    if (got != c.expectReturn) diff << "returned " << got << " not " << c.expectReturn << "; ";
    std::size_t untouchedFrom = 0;
    if (c.expectBuffer) {
        if (got >= c.size) {
            diff << "no room left for the value's NUL; ";
        } else {
            const std::string text(buffer.data(), got);
            if (text != c.expectBuffer)
                diff << "buffer " << shownBytes(text) << " not " << shownBytes(c.expectBuffer) << "; ";
            if (buffer[got] != '\0') diff << "no NUL after the value; ";
            untouchedFrom = got + 1;
        }
    }
    for (std::size_t i = untouchedFrom; i < buffer.size(); ++i)
        if (buffer[i] != kProfileFill) {
            diff << "byte " << i << " written; ";
            break;
        }
    return diff.str();
}

}  // namespace rondu::test
