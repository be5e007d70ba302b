// The profile text rules on any bytes: reading and writing never crash, a
// write of a sane name and value reads back as written, and it leaves every
// other key's value as it was.
//
// Input: five lines (section, key, value, other section, other key), then
// the file text; missing lines are empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "base/AsciiCase.h"
#include "platform/ProfileText.h"

namespace profile = rondu::platform::profile;

namespace {

std::string_view takeLine(std::string_view& input) {
    const auto nl = input.find('\n');
    std::string_view line = input.substr(0, nl);
    input.remove_prefix(nl == std::string_view::npos ? input.size() : nl + 1);
    return line;
}

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

bool printable(std::string_view s) {
    for (unsigned char c : s)
        if (isControl(c)) return false;
    return true;
}

// Names a file line can hold: printable, no blanks at the ends (the rules
// trim them), a key without '=' and not looking like a section header.
bool saneSection(std::string_view s) {
    return !s.empty() && printable(s) && s.front() != ' ' && s.back() != ' ';
}

bool saneKey(std::string_view s) {
    return saneSection(s) && s.find('=') == std::string_view::npos && s.front() != '[';
}

// Values come back trimmed and with one pair of enclosing quotes removed.
bool saneValue(std::string_view s) {
    if (!printable(s)) return false;
    if (!s.empty() && (s.front() == ' ' || s.back() == ' ')) return false;
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return false;
    return true;
}

// The rules compare names trimmed of blanks (control characters among them).
std::string_view trimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1a'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b) {
    a = trimBlanks(a);
    b = trimBlanks(b);
    return rondu::sameNameIgnoringCase(a, b);
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "profile property broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view section = takeLine(input);
    const std::string_view key = takeLine(input);
    const std::string_view value = takeLine(input);
    const std::string_view otherSection = takeLine(input);
    const std::string_view otherKey = takeLine(input);
    const std::string text(input);

    // Whatever the names, nothing may crash, with or without a file.
    const auto before = profile::lookup(text, otherSection, otherKey);
    char buffer[16];
    profile::getString(text, section, key, value, buffer, sizeof buffer);
    profile::getString(std::nullopt, section, key, value, buffer, 1);
    const std::string written = profile::write(text, section, key, value);
    const std::string fresh = profile::write(std::nullopt, section, key, value);

    if (!saneSection(section) || !saneKey(key) || !saneValue(value)) return 0;

    if (profile::lookup(written, section, key) != std::string(value)) fail("written value does not read back");
    if (profile::lookup(fresh, section, key) != std::string(value)) fail("value in a new file does not read back");
    if (!(sameName(section, otherSection) && sameName(key, otherKey)) &&
        profile::lookup(written, otherSection, otherKey) != before)
        fail("a write changed another key");
    return 0;
}
