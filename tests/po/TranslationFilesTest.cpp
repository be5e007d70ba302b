// The translation files against their template: each language gives every
// text the program uses, for the English it has now, with the same place for
// the name it puts in, and nothing the program no longer uses; the files
// read with the project's own parser (the one the tables are made with).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "PoCatalog.h"

namespace {

using rondu::tools::PoCatalog;
using rondu::tools::PoEntry;

std::string poDir() { return RONDU_PO_DIR; }

PoCatalog read(const std::string& path) {
    std::string error;
    auto catalog = rondu::tools::readPo(path, error);
    if (!catalog) ADD_FAILURE() << error;
    return catalog.value_or(PoCatalog{});
}

std::vector<std::string> languages() { return rondu::tools::readLinguas(poDir() + "/LINGUAS").value_or(std::vector<std::string>{}); }

// What is wrong with a language's file, one line each; none when it is whole.
std::vector<std::string> faults(const PoCatalog& pot, const PoCatalog& po) {
    std::vector<std::string> found;
    std::set<std::string> used;
    for (const PoEntry& english : pot.entries) {
        used.insert(english.context);
        const PoEntry* e = po.find(english.context);
        if (!e) found.push_back("lacks " + english.context);
        else if (e->id != english.id) found.push_back(english.context + " is for an older English text: " + e->id);
        else if (e->fuzzy) found.push_back(english.context + " is fuzzy");
        else if (e->text.empty()) found.push_back(english.context + " is empty");
        else if (rondu::tools::formatCount(e->text) != rondu::tools::formatCount(english.id)) found.push_back(english.context + " has another number of %s");
    }
    for (const PoEntry& e : po.entries)
        if (!used.count(e.context)) found.push_back("holds " + e.context + ", which the program no longer uses");
    if (po.headerField("Language").empty()) found.push_back("says no Language in its header");
    return found;
}

TEST(TranslationFiles, EachLanguageGivesEveryTextAndNoOther) {
    const PoCatalog pot = read(poDir() + "/rondu.pot");
    ASSERT_FALSE(pot.entries.empty());
    const auto codes = languages();
    EXPECT_GE(codes.size(), 14u);
    for (const std::string& code : codes) {
        SCOPED_TRACE(code + ".po");
        for (const std::string& fault : faults(pot, read(poDir() + "/" + code + ".po"))) ADD_FAILURE() << fault;
    }
}

// The check above, shown seeing: a file with one text taken out, one added
// and one fuzzy is found wanting for each.
TEST(TranslationFiles, TheCheckFindsATextTakenOutOneLeftOverAndOneFuzzy) {
    const PoCatalog pot = read(poDir() + "/rondu.pot");
    PoCatalog po = read(poDir() + "/zh.po");
    ASSERT_TRUE(faults(pot, po).empty());
    ASSERT_GE(po.entries.size(), 3u);
    const std::string removed = po.entries[2].context;
    po.entries.erase(po.entries.begin() + 2);
    po.entries.push_back({.context = "menu.gone", .id = "Gone", .text = "走了"});
    po.entries[0].fuzzy = true;
    EXPECT_EQ(faults(pot, po), (std::vector<std::string>{po.entries[0].context + " is fuzzy", "lacks " + removed,
                                                          "holds menu.gone, which the program no longer uses"}));
}

TEST(PoCatalog, ReadsWhatTheFormatAllowsAndRefusesWhatItDoesNot) {
    std::string error;
    const auto ok = rondu::tools::parsePo(
        "# a translator's note\nmsgid \"\"\nmsgstr \"Language: ja\\n\"\n\n"
        "#. what it is\n#, fuzzy, c-format\nmsgctxt \"menu.x\"\nmsgid \"A \\\"%s\\\"\"\n\"continued\"\nmsgstr \"\"\n\"B\"\n",
        error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->headerField("Language"), "ja");
    ASSERT_EQ(ok->entries.size(), 1u);
    const PoEntry& e = ok->entries[0];
    EXPECT_EQ(e.context, "menu.x");
    EXPECT_EQ(e.id, "A \\\"%s\\\"continued") << "kept escaped";
    EXPECT_EQ(rondu::tools::unescapePo(e.id), "A \"%s\"continued");
    EXPECT_EQ(e.text, "B");
    EXPECT_TRUE(e.fuzzy && e.cFormat);
    EXPECT_EQ(e.comments, (std::vector<std::string>{"what it is"}));
    for (const char* bad : {"msgid \"a\"\n", "msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[0] \"c\"\n", "msgid \"a\nmsgstr \"b\"\n",
                            "#~ msgid \"a\"\n#~ msgstr \"b\"\n", "msgstr \"b\"\n", "msgid \"a\" x\"\nmsgstr \"\"\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(rondu::tools::parsePo(bad, error));
    }
}

}  // namespace
