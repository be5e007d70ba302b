#include "platform/ProfileText.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/AsciiCase.h"

namespace rondu::platform::profile {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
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
            inside = sameNameIgnoringCase(parsed.name, section);
            if (!inside) continue;
            loc.sectionFound = true;
        } else if (!inside || parsed.kind == Kind::Blank) {
            continue;
        } else if (parsed.kind == Kind::Key && sameNameIgnoringCase(parsed.name, key)) {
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

// ---- UTF-16 files ----

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

std::uint16_t unitAt(std::string_view bytes, std::size_t pos, Encoding encoding) {
    const auto first = static_cast<unsigned char>(bytes[pos]);
    const auto second = static_cast<unsigned char>(bytes[pos + 1]);
    return static_cast<std::uint16_t>(encoding == Encoding::Utf16Le ? first | second << 8 : first << 8 | second);
}

void appendUnit(std::string& out, std::uint16_t unit, Encoding encoding) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    if (encoding == Encoding::Utf16Le) {
        out += low;
        out += high;
    } else {
        out += high;
        out += low;
    }
}

// Any code point up to U+10FFFF, surrogates included (they come out as
// three bytes, ED A0 80 to ED BF BF).
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at text[pos], and how many bytes it takes. The
// three-byte forms of surrogates are accepted so that decoded text encodes
// back unchanged; anything else that is not UTF-8 is one U+FFFD per byte.
std::pair<char32_t, std::size_t> nextCodePoint(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t c = 0;
    char32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, lowest = 0x10000;
    } else {
        return {kReplacement, 1};
    }
    if (pos + length > text.size()) return {kReplacement, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return {kReplacement, 1};
        c = c << 6 | (next & 0x3F);
    }
    if (c < lowest || c > 0x10FFFF) return {kReplacement, 1};
    return {c, length};
}

}  // namespace

FileText decode(std::string bytes) {
    FileText file;
    const std::string_view view(bytes);
    if (view.starts_with(kUtf16LeBom)) {
        file.encoding = Encoding::Utf16Le;
    } else if (view.starts_with(kUtf16BeBom)) {
        file.encoding = Encoding::Utf16Be;
    } else {
        file.text = std::move(bytes);
        return file;
    }

    // The byte order mark decodes to UTF-8's, which the rules skip once: a
    // second mark belongs to the first line, as in a UTF-8 file.
    std::size_t end = view.size();
    if (end % 2 != 0) file.oddByte = view.substr(--end);
    file.text.reserve(end + end / 2);
    for (std::size_t pos = 0; pos < end; pos += 2) {
        char32_t c = unitAt(view, pos, file.encoding);
        if (isHighSurrogate(c) && pos + 2 < end) {
            const char32_t low = unitAt(view, pos + 2, file.encoding);
            if (isLowSurrogate(low)) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                pos += 2;
            }
        }
        appendUtf8(file.text, c);
    }
    return file;
}

std::string encode(const FileText& file) {
    if (file.encoding == Encoding::Bytes) return file.text;

    std::string out;
    out.reserve(file.text.size() * 2 + file.oddByte.size());
    for (std::size_t pos = 0; pos < file.text.size();) {
        const auto [c, length] = nextCodePoint(file.text, pos);
        pos += length;
        if (c < 0x10000) {
            appendUnit(out, static_cast<std::uint16_t>(c), file.encoding);
        } else {
            appendUnit(out, static_cast<std::uint16_t>(0xD800 + ((c - 0x10000) >> 10)), file.encoding);
            appendUnit(out, static_cast<std::uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)), file.encoding);
        }
    }
    out += file.oddByte;
    return out;
}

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

    std::size_t count = std::min<std::size_t>(source.size(), size - 1);
    // What does not fit ends before a character, never inside one: the
    // Windows backend hands back whole characters of the value.
    if (count < source.size()) {
        while (count > 0 && (static_cast<unsigned char>(source[count]) & 0xC0) == 0x80) --count;
    }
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

std::uint32_t getFileString(const std::optional<std::string>& fileBytes, std::string_view section,
                            std::string_view key, std::string_view defaultValue, char* buffer, std::uint32_t size) {
    std::optional<std::string> text;
    if (fileBytes) text = decode(*fileBytes).text;
    return getString(text, section, key, defaultValue, buffer, size);
}

std::string writeFileString(const std::optional<std::string>& fileBytes, std::string_view section,
                            std::string_view key, std::string_view value) {
    FileText file;
    std::optional<std::string> text;
    if (fileBytes) {
        file = decode(*fileBytes);
        text = std::move(file.text);
    }
    file.text = write(text, section, key, value);
    return encode(file);
}

}  // namespace rondu::platform::profile
