#include <gtest/gtest.h>

#include "platform/fake/FakeSystem.h"
#include "platform/Wildcard.h"

namespace rondu::platform {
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
    fake::FakeSystem system;
    system.listings["sound"] = {fake::folder("B"), fake::file("a.wav"), fake::file("README"),
                                DirEntry{"Hidden", kAttrDirectory | kAttrHidden}, fake::folder("x.y")};
    std::vector<std::string> names;
    for (auto name = system.dir("sound/*.", kAttrDirectory); !name.empty(); name = system.dir())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "B", "README"}));
    EXPECT_EQ(system.dir(), "");

    // Without the directory bit only plain files come back.
    EXPECT_EQ(system.dir("sound/*.", 0), "README");
    EXPECT_EQ(system.dir(), "");
    // A missing folder gives nothing at all.
    EXPECT_EQ(system.dir("nowhere/*.", kAttrDirectory), "");
}

}  // namespace
}  // namespace rondu::platform
