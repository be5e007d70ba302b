#include "platform/ProfileText.h"

#include <algorithm>
#include <cstring>

namespace rondu::platform::profile {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr auto npos = std::string_view::npos;

// ^Z counts as a blank because DOS-era editors left it at the end of files.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

std::size_t bodyStart(std::string_view text) {
    return text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
}

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;   // the '\n' or the end of the text
    std::size_t next = 0;  // where the following line begins

    bool hasLineEnd() const { return next != end; }
};

Line lineAt(std::string_view text, std::size_t pos) {
    std::size_t nl = text.find('\n', pos);
    if (nl == npos) return {pos, text.size(), text.size()};
    return {pos, nl, nl + 1};
}

enum class Kind { Blank, Section, Key, Other };

struct ParsedLine {
    Kind kind = Kind::Other;
    std::string_view name;
    // Offsets into the whole text, so write() can splice the value in place.
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

ParsedLine parse(std::string_view text, const Line& line) {
    ParsedLine parsed;
    std::string_view body = trim(text.substr(line.begin, line.end - line.begin));
    if (body.empty()) {
        parsed.kind = Kind::Blank;
        return parsed;
    }
    const std::size_t bodyOffset = static_cast<std::size_t>(body.data() - text.data());

    if (body.front() == '[') {
        // The last ']' closes the name, so "[a] ; note" is section "a". Without
        // one the line is read like any other line, as Windows does.
        std::size_t close = body.rfind(']');
        if (close != npos) {
            parsed.kind = Kind::Section;
            parsed.name = trim(body.substr(1, close - 1));
            return parsed;
        }
    }

    std::size_t eq = body.find('=');
    if (eq == npos) return parsed;
    parsed.kind = Kind::Key;
    parsed.name = trim(body.substr(0, eq));
    std::string_view value = trim(body.substr(eq + 1));
    if (!value.empty()) {
        parsed.valueBegin = static_cast<std::size_t>(value.data() - text.data());
        parsed.valueEnd = parsed.valueBegin + value.size();
        return parsed;
    }
    // Empty value: a new one goes after the blanks that follow '=', so
    // "key = " becomes "key = value" rather than "key =value ".
    std::size_t pos = bodyOffset + eq + 1;
    while (pos < line.end && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    parsed.valueBegin = parsed.valueEnd = pos;
    return parsed;
}

struct Location {
    bool sectionFound = false;
    bool keyFound = false;
    ParsedLine key;
    // Just past the last non-blank line of the section (its header at least).
    std::size_t insertAt = 0;
    bool insertNeedsLineEnd = false;
};

Location locate(std::string_view text, std::string_view section, std::string_view key) {
    Location loc;
    section = trim(section);
    key = trim(key);
    if (section.empty() || key.empty()) return loc;

    bool inside = false;
    for (std::size_t pos = bodyStart(text); pos < text.size();) {
        const Line line = lineAt(text, pos);
        pos = line.next;
        const ParsedLine parsed = parse(text, line);
        if (parsed.kind == Kind::Section) {
            if (inside) break;  // a later section of the same name is never read
            inside = sameName(parsed.name, section);
            if (!inside) continue;
            loc.sectionFound = true;
        } else if (!inside || parsed.kind == Kind::Blank) {
            continue;
        } else if (parsed.kind == Kind::Key && sameName(parsed.name, key)) {
            loc.keyFound = true;
            loc.key = parsed;
            return loc;
        }
        loc.insertAt = line.next;
        loc.insertNeedsLineEnd = !line.hasLineEnd();
    }
    return loc;
}

std::string_view unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        return s.substr(1, s.size() - 2);
    }
    return s;
}

// Profile strings are C strings: nothing past a NUL byte is seen.
std::string_view untilNul(std::string_view s) {
    return s.substr(0, s.find('\0'));
}

std::string_view lineEndingOf(std::string_view text) {
    std::size_t nl = text.find('\n');
    if (nl == npos) return "\r\n";  // what Windows writes into a new file
    return (nl > 0 && text[nl - 1] == '\r') ? "\r\n" : "\n";
}

}  // namespace

std::optional<std::string> lookup(std::string_view text, std::string_view section, std::string_view key) {
    const Location loc = locate(text, section, key);
    if (!loc.keyFound) return std::nullopt;
    std::string_view value = text.substr(loc.key.valueBegin, loc.key.valueEnd - loc.key.valueBegin);
    return std::string(unquote(untilNul(value)));
}

std::uint32_t getString(const std::optional<std::string>& fileText, std::string_view section, std::string_view key,
                        std::string_view defaultValue, char* buffer, std::uint32_t size) {
    if (size == 0 || buffer == nullptr) return 0;

    std::optional<std::string> found;
    if (fileText) found = lookup(*fileText, section, key);

    std::string_view source;
    if (found) {
        source = *found;
    } else {
        // Only spaces are dropped from the default, not tabs.
        source = untilNul(defaultValue);
        while (!source.empty() && source.back() == ' ') source.remove_suffix(1);
    }

    const std::size_t count = std::min<std::size_t>(source.size(), size - 1);
    if (count > 0) std::memcpy(buffer, source.data(), count);
    buffer[count] = '\0';
    return static_cast<std::uint32_t>(count);
}

std::string write(const std::optional<std::string>& fileText, std::string_view section, std::string_view key,
                  std::string_view value) {
    std::string text = fileText.value_or(std::string());
    section = trim(section);
    key = trim(key);
    if (section.empty() || key.empty()) return text;

    const Location loc = locate(text, section, key);
    if (loc.keyFound) {
        text.replace(loc.key.valueBegin, loc.key.valueEnd - loc.key.valueBegin, value);
        return text;
    }

    const std::string_view eol = lineEndingOf(text);
    std::string keyLine;
    keyLine.reserve(key.size() + value.size() + 3);
    keyLine.append(key).append("=").append(value).append(eol);

    if (loc.sectionFound) {
        if (loc.insertNeedsLineEnd) keyLine.insert(0, eol);
        text.insert(loc.insertAt, keyLine);
        return text;
    }

    if (text.size() > bodyStart(text) && text.back() != '\n') text.append(eol);
    text.append("[").append(section).append("]").append(eol).append(keyLine);
    return text;
}

}  // namespace rondu::platform::profile
