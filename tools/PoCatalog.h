#pragma once
// A gettext catalogue (.po or .pot) as its entries: the parts of the format
// the program's translation files use (translator and extracted comments,
// flags, msgctxt, msgid, msgstr, strings continued on the next line). The
// strings are kept as the file spells them between the quotes, escapes and
// all: the format's escapes are C's, so the caption tables take them as they
// stand. Plural forms are not used and refused.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rondu::tools {

struct PoEntry {
    std::string context, id, text;  // msgctxt, msgid, msgstr, still escaped
    std::vector<std::string> comments;  // the "#." lines, without the mark
    bool fuzzy = false, cFormat = false;
    int line = 0;  // of its msgid
};

struct PoCatalog {
    std::vector<PoEntry> entries;  // the header (msgid "") not among them
    std::string header;            // its msgstr, unescaped
    // A header field's value ("Language"), empty when absent.
    std::string headerField(std::string_view name) const;
    const PoEntry* find(std::string_view context) const;
};

// The catalogue, or nullopt with error saying where it went wrong.
std::optional<PoCatalog> parsePo(std::string_view text, std::string& error);
std::optional<PoCatalog> readPo(const std::string& path, std::string& error);

// The language codes of a LINGUAS file (words, "#" to the end of a line a
// comment); nullopt when it cannot be read.
std::optional<std::vector<std::string>> readLinguas(const std::string& path);
// How many "%s" a text holds.
std::size_t formatCount(std::string_view text);

// A string as the file spells it, with its escapes undone.
std::string unescapePo(std::string_view escaped);

}  // namespace rondu::tools
