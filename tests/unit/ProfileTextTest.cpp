#include "platform/ProfileText.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/unit/ProfileCases.h"
#include "tests/unit/ProfileCheck.h"

namespace rondu::platform::profile {
namespace {

using rondu::test::caseFile;
using rondu::test::expectedFile;
using rondu::test::kProfileCases;
using rondu::test::kProfileFill;
using rondu::test::kProfileSlack;
using rondu::test::kRoundTripDefault;
using rondu::test::ProfileCase;
using rondu::test::ProfileOp;
using rondu::test::profileReadDiffers;

void expectRead(const std::optional<std::string>& file, const ProfileCase& c, const char* defaultValue) {
    EXPECT_EQ(profileReadDiffers(
                  [&file](const char* section, const char* key, const char* dflt, char* buffer, std::uint32_t size) {
                      return getFileString(file, section, key, dflt, buffer, size);
                  },
                  c, defaultValue),
              "");
}

class ProfileCaseTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileCaseTest, Behaves) {
    const ProfileCase& c = GetParam();
    switch (c.op) {
    case ProfileOp::Read:
        expectRead(caseFile(c), c, c.value);
        break;
    case ProfileOp::Write:
        EXPECT_EQ(writeFileString(caseFile(c), c.section, c.key, c.value), expectedFile(c));
        break;
    case ProfileOp::WriteThenRead:
        expectRead(writeFileString(caseFile(c), c.section, c.key, c.value), c, kRoundTripDefault);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ProfileCaseTest, ::testing::ValuesIn(kProfileCases),
                         [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

TEST(ProfileLookup, TellsMissingFromEmpty) {
    const std::string text = "[SoundScheme]\r\nLast=\r\nQuoted=\"\"\r\n";
    EXPECT_EQ(lookup(text, "SoundScheme", "Last"), std::optional<std::string>(""));
    EXPECT_EQ(lookup(text, "SoundScheme", "Quoted"), std::optional<std::string>(""));
    EXPECT_EQ(lookup(text, "SoundScheme", "Volume"), std::nullopt);
    EXPECT_EQ(lookup(text, "Other", "Last"), std::nullopt);
}

TEST(ProfileWrite, EmptyNamesLeaveTextAlone) {
    const std::string text = "[SoundScheme]\r\nLast=Old\r\n";
    EXPECT_EQ(write(text, "", "Last", "Retro"), text);
    EXPECT_EQ(write(text, "SoundScheme", " \t", "Retro"), text);
}

// ---- UTF-16 files beyond the table: bytes no UTF-8 text can hold. ----

// A UTF-16 file's bytes: byte order mark, then the units.
std::string utf16File(std::u16string_view units, bool littleEndian) {
    return rondu::test::utf16Bytes(u"\xFEFF" + std::u16string(units), littleEndian);
}

TEST(ProfileUtf16, WriteKeepsUnpairedSurrogatesNulsAndAnOddLastByte) {
    using namespace std::string_view_literals;
    for (const bool littleEndian : {true, false}) {
        SCOPED_TRACE(littleEndian ? "little endian" : "big endian");
        const std::string before =
            utf16File(u"[Junk]\r\nA=\xDC00\xD800 \0x\r\n[SoundScheme]\r\nLast=Old\r\n"sv, littleEndian) + "\x7F";
        const std::string after =
            utf16File(u"[Junk]\r\nA=\xDC00\xD800 \0x\r\n[SoundScheme]\r\nLast=Retro\r\n"sv, littleEndian) + "\x7F";
        EXPECT_EQ(writeFileString(before, "SoundScheme", "Last", "Retro"), after);

        char buffer[16];
        EXPECT_EQ(getFileString(after, "SoundScheme", "Last", "", buffer, sizeof buffer), 5u);
        EXPECT_STREQ(buffer, "Retro");
    }
}

TEST(ProfileUtf16, ValuesAreStoredAsWindowsConvertsThem) {
    const struct {
        const char* value;
        std::u16string_view units;
    } cases[] = {
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},  // beyond U+FFFF: a surrogate pair
        {"a\xFF" "b", u"a\xFFFD" "b"},               // not UTF-8: U+FFFD
        {"\xC0\xAF", u"\xFFFD\xFFFD"},              // an overlong '/' is no '/'
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string expected = utf16File(u"[S]\r\nK=" + std::u16string(c.units) + u"\r\n", true);
        EXPECT_EQ(writeFileString(utf16File(u"", true), "S", "K", c.value), expected);
    }
}

// Any bytes after a byte order mark come back unchanged through decode and
// encode: units are drawn mostly from the surrogate range so that pairs, lone
// halves and reversed pairs all occur.
TEST(ProfileUtf16, DecodeThenEncodeGivesBackEveryByte) {
    std::mt19937 rng(16);
    std::uniform_int_distribution<std::size_t> lengths(0, 41);
    for (int round = 0; round < 20000; ++round) {
        std::string bytes = round % 2 ? "\xFF\xFE" : "\xFE\xFF";
        const std::size_t length = lengths(rng);
        for (std::size_t i = 0; i < length; ++i) {
            const bool surrogateHigh = rng() % 2 == 0 && i % 2 == (round % 2 ? 1u : 0u);
            bytes += static_cast<char>(surrogateHigh ? 0xD8 + rng() % 8 : rng());
        }
        const FileText file = decode(bytes);
        ASSERT_NE(file.encoding, Encoding::Bytes);
        ASSERT_EQ(encode(file), bytes) << "round " << round;
    }
}

// ---- Hostile input: nothing here may crash, hang or read out of bounds. ----

TEST(ProfileRobustness, NulBytesEndNamesAndValuesLikeCStrings) {
    using namespace std::string_literals;
    EXPECT_EQ(lookup("[SoundScheme]\r\nLast=ab\0cd\r\n"s, "SoundScheme", "Last"), std::optional<std::string>("ab"));
    EXPECT_EQ(lookup("[SoundScheme]\r\nLast=\"ab\0cd\"\r\n"s, "SoundScheme", "Last"),
              std::optional<std::string>("\"ab"));
    EXPECT_EQ(lookup("[Sound\0Scheme]\r\nLast=x\r\n"s, "SoundScheme", "Last"), std::nullopt);
    EXPECT_EQ(lookup("[SoundScheme]\r\nLa\0st=x\r\n"s, "SoundScheme", "Last"), std::nullopt);

    char buffer[16];
    EXPECT_EQ(getString(std::nullopt, "SoundScheme", "Last", "Cla\0ssic"s, buffer, sizeof buffer), 3u);
    EXPECT_STREQ(buffer, "Cla");
}

TEST(ProfileRobustness, WriteKeepsNulBytesOfOtherLines) {
    using namespace std::string_literals;
    const std::string before = "Data \0 before \0 first \0 section\r\n[SoundScheme]\r\nLast=Old\r\n"s;
    const std::string after = write(before, "SoundScheme", "Last", "Retro");
    EXPECT_EQ(after, "Data \0 before \0 first \0 section\r\n[SoundScheme]\r\nLast=Retro\r\n"s);

    const std::string appended = write("Data \0 x"s, "SoundScheme", "Last", "Retro");
    EXPECT_EQ(appended, "Data \0 x\r\n[SoundScheme]\r\nLast=Retro\r\n"s);
}

TEST(ProfileRobustness, MegabyteLines) {
    const std::size_t mb = 1 << 20;
    const std::string huge(mb, 'x');

    const std::string valueLine = "[SoundScheme]\r\nLast=" + huge + "\r\n";
    EXPECT_EQ(lookup(valueLine, "SoundScheme", "Last")->size(), mb);
    char buffer[8];
    EXPECT_EQ(getString(valueLine, "SoundScheme", "Last", "", buffer, sizeof buffer), 7u);
    EXPECT_STREQ(buffer, "xxxxxxx");
    // EXPECT_TRUE: a failure message must not print a megabyte of text.
    EXPECT_TRUE(write(valueLine, "SoundScheme", "Last", "Retro") == "[SoundScheme]\r\nLast=Retro\r\n");

    // A header that never closes, and lines of nothing but delimiters.
    for (const char fillByte : {'[', '=', ']', ' ', '\r', '"'}) {
        const std::string text = "[SoundScheme]\n" + std::string(mb, fillByte);
        SCOPED_TRACE(testing::Message() << "fill byte " << int(fillByte));
        const std::string written = write(text, "SoundScheme", "Last", "Retro");
        EXPECT_TRUE(lookup(written, "SoundScheme", "Last") == std::optional<std::string>("Retro"));
    }
}

TEST(ProfileRobustness, ManyShortLinesStayLinear) {
    // Half a million one-byte lines: any per-line rescan of the text would
    // take minutes and run into the test's time limit.
    std::string text;
    for (int i = 0; i < 250000; ++i) text += "[\n=\n";
    text += "[SoundScheme]\n";
    for (int i = 0; i < 250000; ++i) text += "k\n\n";

    const std::string written = write(text, "SoundScheme", "Last", "Retro");
    EXPECT_EQ(lookup(written, "SoundScheme", "Last"), std::optional<std::string>("Retro"));
    EXPECT_EQ(lookup(text, "Missing", "Last"), std::nullopt);
}

// Random texts built mostly from the bytes the rules care about, checked against
// properties that hold for any file: reads stay inside the buffer, a written value
// reads back, and writing it again changes nothing.
TEST(ProfileRobustness, RandomTextsKeepInvariants) {
    static constexpr char kAlphabet[] = "[]=;\"' \t\r\n\x1aSsKk\xEF\xBB\xBF";
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 1);  // includes the NUL
    std::uniform_int_distribution<std::size_t> lengths(0, 200);
    std::uniform_int_distribution<std::uint32_t> sizes(0, 12);

    for (int round = 0; round < 20000; ++round) {
        std::string text(lengths(rng), '\0');
        for (char& ch : text) ch = (rng() % 4 == 0) ? static_cast<char>(anyByte(rng)) : kAlphabet[pick(rng)];
        SCOPED_TRACE(testing::Message() << "round " << round << ", text size " << text.size());

        const std::uint32_t size = sizes(rng);
        std::vector<char> buffer(size + kProfileSlack, kProfileFill);
        const std::uint32_t got = getString(text, "s", "K", "dflt", buffer.data(), size);
        if (size == 0) {
            ASSERT_EQ(got, 0u);
        } else {
            ASSERT_LT(got, size);
            ASSERT_EQ(buffer[got], '\0');
        }
        for (std::size_t i = size; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], kProfileFill);

        const std::string once = write(text, "S", "k", "v1");
        ASSERT_EQ(lookup(once, "s", "K"), std::optional<std::string>("v1"));
        ASSERT_EQ(write(once, "S", "k", "v1"), once);
    }
}

}  // namespace
}  // namespace rondu::platform::profile
