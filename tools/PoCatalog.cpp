#include "PoCatalog.h"

#include <fstream>
#include <sstream>

namespace rondu::tools {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The inside of a quoted string that makes up the whole of s.
std::optional<std::string> quoted(std::string_view s) {
    s = trimmed(s);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
    s = s.substr(1, s.size() - 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\') {
            if (++i == s.size()) return std::nullopt;
        } else if (s[i] == '"') {
            return std::nullopt;
        }
    }
    return std::string(s);
}

}  // namespace

std::string unescapePo(std::string_view escaped) {
    std::string out;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '\\' || i + 1 == escaped.size()) {
            out += escaped[i];
            continue;
        }
        switch (const char c = escaped[++i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        default: out += c; break;  // \" \\ and the rest stand for themselves
        }
    }
    return out;
}

std::optional<PoCatalog> parsePo(std::string_view text, std::string& error) {
    PoCatalog catalog;
    PoEntry entry;
    std::string* continued = nullptr;  // the string a line of "..." adds to
    bool haveId = false, haveText = false;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    auto finish = [&]() -> bool {
        if (!haveId && entry.context.empty()) return true;
        if (!haveId || !haveText) return false;
        if (entry.id.empty() && entry.context.empty()) catalog.header = unescapePo(entry.text);
        else catalog.entries.push_back(std::move(entry));
        entry = PoEntry{};
        haveId = haveText = false;
        continued = nullptr;
        return true;
    };
    std::istringstream lines{std::string(text)};
    std::string raw;
    while (std::getline(lines, raw)) {
        ++lineNumber;
        std::string_view line = trimmed(raw);
        if (lineNumber == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        if (line.empty()) {
            if (!finish()) return fail("an entry without its msgstr");
            continue;
        }
        if (line.front() == '#') {
            if (haveText && !finish()) return fail("an entry without its msgstr");
            if (line.substr(0, 2) == "#~") return fail("an obsolete entry (#~): remove it");
            if (line.substr(0, 2) == "#.") entry.comments.emplace_back(trimmed(line.substr(2)));
            if (line.substr(0, 2) == "#,") {
                entry.fuzzy = entry.fuzzy || line.find("fuzzy") != std::string_view::npos;
                entry.cFormat = entry.cFormat || line.find(" c-format") != std::string_view::npos;
            }
            continue;
        }
        if (line.front() == '"') {
            const auto more = quoted(line);
            if (!continued || !more) return fail("a string where none belongs");
            *continued += *more;
            continue;
        }
        const auto space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        const auto value = space == std::string_view::npos ? std::nullopt : quoted(line.substr(space));
        if (!value) return fail("\"" + std::string(keyword) + "\" without a quoted string");
        if (keyword == "msgctxt") {
            if (haveText && !finish()) return fail("an entry without its msgstr");
            if (haveId || !entry.context.empty()) return fail("msgctxt in the middle of an entry");
            entry.context = *value;
            continued = &entry.context;
        } else if (keyword == "msgid") {
            if (haveText && !finish()) return fail("an entry without its msgstr");
            if (haveId) return fail("a second msgid");
            entry.id = *value;
            entry.line = lineNumber;
            haveId = true;
            continued = &entry.id;
        } else if (keyword == "msgstr") {
            if (!haveId || haveText) return fail("msgstr without its msgid");
            entry.text = *value;
            haveText = true;
            continued = &entry.text;
        } else {
            return fail("\"" + std::string(keyword) + "\" is not used in these files (no plural forms)");
        }
    }
    if (!finish()) return fail("the last entry has no msgstr");
    return catalog;
}

std::optional<std::vector<std::string>> readLinguas(const std::string& path) {
    std::ifstream linguas(path);
    if (!linguas) return std::nullopt;
    std::vector<std::string> codes;
    std::string line;
    while (std::getline(linguas, line)) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        for (std::string code; words >> code;) codes.push_back(code);
    }
    return codes;
}

std::size_t formatCount(std::string_view text) {
    std::size_t n = 0;
    for (auto at = text.find("%s"); at != std::string_view::npos; at = text.find("%s", at + 2)) ++n;
    return n;
}

std::optional<PoCatalog> readPo(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto catalog = parsePo(text.str(), error);
    if (!catalog) error = path + ": " + error;
    return catalog;
}

std::string PoCatalog::headerField(std::string_view name) const {
    std::istringstream lines(header);
    std::string line;
    const std::string prefix = std::string(name) + ":";
    while (std::getline(lines, line))
        if (line.compare(0, prefix.size(), prefix) == 0) return std::string(trimmed(std::string_view(line).substr(prefix.size())));
    return {};
}

const PoEntry* PoCatalog::find(std::string_view context) const {
    for (const PoEntry& e : entries)
        if (e.context == context) return &e;
    return nullptr;
}

}  // namespace rondu::tools
