// The README lists exactly the key names a scheme's keys/ folder may use.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/VirtualKeyNames.h"

namespace rondu::test {
namespace {

#ifdef RONDU_README
// The names in the list of the README's "Key names" section.
std::vector<std::string> readmeKeyNames(std::istream& readme) {
    std::vector<std::string> names;
    const std::regex name("`([A-Z][A-Z0-9_]*|[0-9])`");
    bool inSection = false, inList = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("#", 0) == 0) {
            inSection = line == "#### Key names";
            continue;
        }
        if (!inSection) continue;
        if (line.rfind("- ", 0) == 0) inList = true;
        else if (line.rfind("  ", 0) != 0) inList = false;
        if (!inList) continue;
        for (std::sregex_iterator it(line.begin(), line.end(), name), end; it != end; ++it)
            names.push_back((*it)[1]);
    }
    return names;
}
#endif

TEST(KeyNames, TheReadmeListsEveryNameOnce) {
#ifndef RONDU_README
    GTEST_SKIP() << "built without the source tree's README";
#else
    std::ifstream readme(RONDU_README);
    ASSERT_TRUE(readme) << RONDU_README;
    const std::vector<std::string> listed = readmeKeyNames(readme);
    const std::multiset<std::string> inReadme(listed.begin(), listed.end());
    std::multiset<std::string> known;
    for (const auto& key : platform::namedKeys()) known.insert(std::string(key.name));
    EXPECT_EQ(inReadme, known);
#endif
}

}  // namespace
}  // namespace rondu::test
