#include <gtest/gtest.h>

#include "schemes/SchemeFileNames.h"

namespace rondu::schemes {
namespace {

// Each name read, and written back as rondu-scheme and the synthesizer
// would write it: the player must read what they write the same way.
TEST(SchemeFileNames, ReadsAndWritesTheNamingRule) {
    struct Case {
        const char* name;
        std::optional<SchemeFile> parsed;
        const char* written;  // for a name that is a sound
    };
    const Case cases[] = {
        {"letter.wav", SchemeFile{false, "letter", false, 1}, "letter.wav"},
        {"LETTER-UP.WAV", SchemeFile{false, "LETTER", true, 1}, "LETTER-up.wav"},
        {"letter-up-9.wav", SchemeFile{false, "letter", true, 9}, "letter-up-9.wav"},
        {"space-2.wav", SchemeFile{false, "space", false, 2}, "space-2.wav"},
        {"keys/A-up-3.wav", SchemeFile{true, "A", true, 3}, "keys/A-up-3.wav"},
        {"KEYS/oem_1.Wav", SchemeFile{true, "oem_1", false, 1}, "keys/oem_1.wav"},
        // Numbers outside 2..9 are no variants but part of the name.
        {"x-1.wav", SchemeFile{false, "x-1", false, 1}, "x-1.wav"},
        {"letter-10.wav", SchemeFile{false, "letter-10", false, 1}, "letter-10.wav"},
        {"keysA.wav", SchemeFile{false, "keysA", false, 1}, "keysA.wav"},
        // Nothing left once the suffixes are off, or no wave file at all.
        {"-up.wav", std::nullopt, nullptr},
        {"-up-2.wav", std::nullopt, nullptr},
        {"keys/-up.wav", std::nullopt, nullptr},
        {".wav", std::nullopt, nullptr},
        {"letter", std::nullopt, nullptr},
        {"letter-up", std::nullopt, nullptr},
        {"letter.ogg", std::nullopt, nullptr},
        {"letter.wave", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parseSchemeFile(c.name);
        EXPECT_EQ(parsed, c.parsed);
        if (!parsed || !c.parsed) continue;
        const std::string written = schemeFileName(*parsed);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(parseSchemeFile(written), parsed) << "written back, read again";
    }
}

// The named files are sounds of the rule: plain presses named as the class.
TEST(SchemeFileNames, ClassAndMouseFilesArePlainPresses) {
    std::vector<std::string_view> files(kClassFiles.begin(), kClassFiles.end());
    files.push_back(kMouseFile);
    for (const std::string_view file : files) {
        SCOPED_TRACE(file);
        const auto parsed = parseSchemeFile(file);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, (SchemeFile{false, baseName(file), false, 1}));
        EXPECT_EQ(schemeFileName(*parsed), file);
    }
}

}  // namespace
}  // namespace rondu::schemes
