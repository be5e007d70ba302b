#include <gtest/gtest.h>

#include "ui/fake/FakeToolkit.h"
#include "ui/Wildcard.h"

namespace rondu::ui {
namespace {

TEST(Wildcard, MatchesLikeWindows) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    static const std::string manyA(2000, 'a');
    const Case cases[] = {
        {"*.", "IncrediMail", true},  {"*.", "my.scheme", false}, {"*.", "README", true},
        {"*.", ".", true},            {"*.", "..", true},         {"*.", ".hidden", false},
        {"*.", "trailing.", false},   {"*", "a.b.c", true},       {"*.wav", "LETTER.WAV", true},
        {"*.wav", "letter.wave", false}, {"l?tter.*", "letter.wav", true}, {"x*", ".", false},
        {"*a*a*a*a*b", manyA.c_str(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " ~ " << std::string(c.name).substr(0, 20));
        EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.match);
    }
}

TEST(DirEnumeration, FirstCallWithPatternThenNextUntilEmpty) {
    fake::FakeToolkit toolkit;
    toolkit.folders["sound"] = {fake::folder("B"), fake::file("a.wav"), fake::file("README"),
                                DirEntry{"Hidden", kAttrDirectory | kAttrHidden}, fake::folder("x.y")};
    std::vector<std::string> names;
    for (auto name = toolkit.dir("sound/*.", kAttrDirectory); !name.empty(); name = toolkit.dir())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "B", "README"}));
    EXPECT_EQ(toolkit.dir(), "");

    // Without the directory bit only plain files come back.
    EXPECT_EQ(toolkit.dir("sound/*.", 0), "README");
    EXPECT_EQ(toolkit.dir(), "");
    // A missing folder gives nothing at all.
    EXPECT_EQ(toolkit.dir("nowhere/*.", kAttrDirectory), "");
}

}  // namespace
}  // namespace rondu::ui
