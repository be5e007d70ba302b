#pragma once
// Profile file cases as plain data, so the same table can be replayed against
// any implementation of the profile calls (our text rules, or the real
// GetPrivateProfileStringA / WritePrivateProfileStringA on a scratch file).
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace rondu::test {

enum class ProfileOp {
    Read,           // getFileString(file, section, key, value as default, size)
    Write,          // writeFileString(file, section, key, value) == expectFile
    WriteThenRead,  // write, then read the result with kRoundTripDefault
};

inline constexpr const char* kRoundTripDefault = "<unset>";

// How a case's file text and expected file text are stored on disk. The table
// holds them as UTF-8; the UTF-16 forms are made from that (a char* cannot
// hold their NUL bytes).
enum class Stored {
    AsIs,
    Utf16Le,           // byte order mark FF FE, then the text in UTF-16 LE
    Utf16Be,           // byte order mark FE FF, then the text in UTF-16 BE
    Utf16LeNoBom,      // the text in UTF-16 LE without a byte order mark
    Utf16BeNoBom,      // the text in UTF-16 BE without a byte order mark
    Utf16LeOddLength,  // as Utf16Le, then one more byte
};

struct ProfileCase {
    const char* name;          // unique, letters and digits only
    const char* file;          // nullptr: no file
    Stored stored = Stored::AsIs;  // how file and expectFile are written out
    ProfileOp op;
    const char* section;
    const char* key;
    const char* value;         // Read: the default; otherwise the value written
    std::uint32_t size = 0;    // buffer size for the read
    const char* expectBuffer = nullptr;  // nullptr: the buffer must stay untouched
    std::uint32_t expectReturn = 0;
    const char* expectFile = nullptr;
};

// Test names show the case's name instead of its bytes.
inline void PrintTo(const ProfileCase& c, std::ostream* out) { *out << c.name; }

// UTF-16 code units as bytes in either order; the units need not be text
// (lone surrogates, NULs).
inline std::string utf16Bytes(std::u16string_view units, bool littleEndian) {
    std::string out;
    for (const char16_t unit : units) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        out += littleEndian ? low : high;
        out += littleEndian ? high : low;
    }
    return out;
}

// The bytes on disk for a case's file text (or expected file text).
inline std::string storedBytes(Stored stored, std::string_view text) {
    if (stored == Stored::AsIs) return std::string(text);
    std::u16string units;
    if (stored != Stored::Utf16LeNoBom && stored != Stored::Utf16BeNoBom) units += u'\xFEFF';
    // The table's texts are well-formed UTF-8.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if (c >= 0x10000) {
            units += static_cast<char16_t>(0xD800 | (c - 0x10000) >> 10);
            units += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    const bool littleEndian = stored != Stored::Utf16Be && stored != Stored::Utf16BeNoBom;
    std::string out = utf16Bytes(units, littleEndian);
    if (stored == Stored::Utf16LeOddLength) out += '\x7F';
    return out;
}

inline std::optional<std::string> caseFile(const ProfileCase& c) {
    return c.file ? std::optional<std::string>(storedBytes(c.stored, c.file)) : std::nullopt;
}

inline std::string expectedFile(const ProfileCase& c) { return storedBytes(c.stored, c.expectFile); }

#define RONDU_BOM "\xEF\xBB\xBF"

// clang-format off
inline constexpr ProfileCase kProfileCases[] = {
    // Missing pieces fall back to the default.
    {.name = "NoFile", .file = nullptr, .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Classic", .expectReturn = 7},
    {.name = "EmptyFile", .file = "", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Classic", .expectReturn = 7},
    {.name = "MissingSection", .file = "[Other]\r\nLast=Retro\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Classic", .expectReturn = 7},
    {.name = "MissingKey", .file = "[SoundScheme]\r\nVolume=3\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Classic", .expectReturn = 7},
    {.name = "KeyOnlyInLaterSection", .file = "[SoundScheme]\r\n[Other]\r\nLast=Retro\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Classic", .expectReturn = 7},
    {.name = "EmptySectionName", .file = "[SoundScheme]\r\nLast=Retro\r\n", .op = ProfileOp::Read, .section = "", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Classic", .expectReturn = 7},
    {.name = "EmptyKeyName", .file = "[SoundScheme]\r\n=Retro\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "", .value = "Classic", .size = 64, .expectBuffer = "Classic", .expectReturn = 7},

    // The default loses trailing spaces only.
    {.name = "DefaultTrailingSpaces", .file = nullptr, .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic   ", .size = 64, .expectBuffer = "Classic", .expectReturn = 7},
    {.name = "DefaultInnerAndLeadingSpacesKept", .file = nullptr, .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "  one two  ", .size = 64, .expectBuffer = "  one two", .expectReturn = 9},
    {.name = "DefaultTrailingTabKept", .file = nullptr, .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic\t", .size = 64, .expectBuffer = "Classic\t", .expectReturn = 8},
    {.name = "DefaultAllSpaces", .file = "[SoundScheme]\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "   ", .size = 64, .expectBuffer = "", .expectReturn = 0},
    {.name = "DefaultTruncated", .file = nullptr, .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 4, .expectBuffer = "Cla", .expectReturn = 3},

    // Names.
    {.name = "NamesIgnoreCase", .file = "[soundSCHEME]\r\nlAsT=Retro\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "LAST", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "BlanksAroundLinesNamesAndValue", .file = "  \t[SoundScheme]  \r\n \t Last \t=  \t Retro Wave \t \r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Retro Wave", .expectReturn = 10},
    {.name = "BlanksInsideBrackets", .file = "[ \tSoundScheme  ]\r\nLast=Retro\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "BlanksAroundArguments", .file = "[SoundScheme]\r\nLast=Retro\r\n", .op = ProfileOp::Read, .section = " SoundScheme\t", .key = "\tLast ", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "SectionHeaderWithTrailingText", .file = "[SoundScheme] ; chosen in the menu\r\nLast=Retro\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "SectionNameEndsAtLastBracket", .file = "[Sound]Scheme]\r\nLast=Retro\r\n", .op = ProfileOp::Read, .section = "Sound]Scheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "UnterminatedHeaderIsNoSection", .file = "[SoundScheme\r\nLast=Retro\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Classic", .expectReturn = 7},
    {.name = "UnterminatedHeaderDoesNotEndSection", .file = "[SoundScheme]\r\n[Broken\r\nLast=Retro\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "CommentedKeyIsAnotherName", .file = "[SoundScheme]\r\n;Last=Old\r\nLast=Retro\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "LineWithoutEqualsIsNoKey", .file = "[SoundScheme]\r\nLast\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Classic", .expectReturn = 7},
    {.name = "LineWithoutEqualsDoesNotHideLaterKey", .file = "[SoundScheme]\r\nLast\r\nLast=Retro\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "KeyBeforeAnySection", .file = "Last=Orphan\r\n[SoundScheme]\r\nVolume=3\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Classic", .expectReturn = 7},

    // Values.
    {.name = "ValueKeepsLaterEquals", .file = "[SoundScheme]\r\nLast=a=b\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "a=b", .expectReturn = 3},
    {.name = "EmptyValueIsNotDefault", .file = "[SoundScheme]\r\nLast=\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "", .expectReturn = 0},
    {.name = "BlankValueIsEmpty", .file = "[SoundScheme]\r\nLast = \t \r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "", .expectReturn = 0},
    {.name = "DoubleQuotesStripped", .file = "[SoundScheme]\r\nLast=\" Retro Wave \"\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = " Retro Wave ", .expectReturn = 12},
    {.name = "SingleQuotesStripped", .file = "[SoundScheme]\r\nLast='Retro'\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "OnlyOuterQuotesStripped", .file = "[SoundScheme]\r\nLast=\"a\" \"b\"\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "a\" \"b", .expectReturn = 5},
    {.name = "MismatchedQuotesKept", .file = "[SoundScheme]\r\nLast=\"Retro'\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "\"Retro'", .expectReturn = 7},
    {.name = "OpeningQuoteOnlyKept", .file = "[SoundScheme]\r\nLast=\"Retro\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "\"Retro", .expectReturn = 6},
    {.name = "LoneQuoteKept", .file = "[SoundScheme]\r\nLast=\"\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "\"", .expectReturn = 1},
    {.name = "EmptyQuotedValue", .file = "[SoundScheme]\r\nLast=''\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "", .expectReturn = 0},

    // Buffer size.
    {.name = "ValueFitsExactly", .file = "[SoundScheme]\r\nLast=Midnight\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 9, .expectBuffer = "Midnight", .expectReturn = 8},
    {.name = "ValueTruncated", .file = "[SoundScheme]\r\nLast=Midnight\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 8, .expectBuffer = "Midnigh", .expectReturn = 7},
    {.name = "QuotedValueTruncated", .file = "[SoundScheme]\r\nLast=\"Midnight\"\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 4, .expectBuffer = "Mid", .expectReturn = 3},
    {.name = "SizeOneGivesEmptyString", .file = "[SoundScheme]\r\nLast=Midnight\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 1, .expectBuffer = "", .expectReturn = 0},
    {.name = "SizeZeroTouchesNothing", .file = "[SoundScheme]\r\nLast=Midnight\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 0, .expectBuffer = nullptr, .expectReturn = 0},
    {.name = "Utf8ValueTruncatedAtCharacter", .file = RONDU_BOM "[SoundScheme]\r\nLast=sound/打字机/\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 9, .expectBuffer = "sound/", .expectReturn = 6},
    {.name = "Utf16LeValueTruncatedAtCharacter", .file = "[SoundScheme]\r\nLast=sound/打字机/\r\n", .stored = Stored::Utf16Le, .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 9, .expectBuffer = "sound/", .expectReturn = 6},

    // Line ends and encoding.
    {.name = "LfOnly", .file = "[Other]\nLast=No\n[SoundScheme]\nLast=Retro\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "MixedLineEnds", .file = "[Other]\r\nLast=No\n[SoundScheme]\nVolume=3\r\nLast=Retro\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "NoFinalLineEndLf", .file = "[SoundScheme]\nLast=Retro", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "NoFinalLineEndCrLf", .file = "[SoundScheme]\r\nLast=Retro", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "Utf8BomSkipped", .file = RONDU_BOM "[SoundScheme]\r\nLast=Retro\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "Utf8SecondBomBelongsToTheLine", .file = RONDU_BOM RONDU_BOM "[SoundScheme]\r\nLast=Retro\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Classic", .expectReturn = 7},

    // UTF-16 files (Notepad's "Unicode"): known by their byte order mark, read
    // as text, and written back as UTF-16 with the mark.
    {.name = "Utf16LeRead", .file = "[Other]\r\nLast=No\r\n[SoundScheme]\r\nLast=Retro\r\n", .stored = Stored::Utf16Le, .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "Utf16BeRead", .file = "[Other]\r\nLast=No\r\n[SoundScheme]\r\nLast=Retro\r\n", .stored = Stored::Utf16Be, .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "Utf16LeChineseValue", .file = "[SoundScheme]\r\nLast=sound/打字机/\r\n", .stored = Stored::Utf16Le, .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "sound/打字机/", .expectReturn = 16},
    {.name = "Utf16BeChineseNamesAndValue", .file = "[声音]\r\n方案=打字机 😀\r\n", .stored = Stored::Utf16Be, .op = ProfileOp::Read, .section = "声音", .key = "方案", .value = "Classic", .size = 64, .expectBuffer = "打字机 😀", .expectReturn = 14},
    {.name = "Utf16LeLfOnlyNoFinalLineEnd", .file = "[SoundScheme]\nLast=Retro", .stored = Stored::Utf16Le, .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "Utf16LeBomOnly", .file = "", .stored = Stored::Utf16Le, .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Classic", .expectReturn = 7},
    {.name = "Utf16LeOddLengthStillUtf16", .file = "[SoundScheme]\r\nLast=Retro\r\n", .stored = Stored::Utf16LeOddLength, .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "Utf16LeSecondBomBelongsToTheLine", .file = RONDU_BOM "[SoundScheme]\r\nLast=Retro\r\n", .stored = Stored::Utf16Le, .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Classic", .expectReturn = 7},
    // Without the mark the file is read as bytes, and its NULs hide every name.
    {.name = "Utf16LeWithoutBomIsNotText", .file = "[SoundScheme]\r\nLast=Retro\r\n", .stored = Stored::Utf16LeNoBom, .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Classic", .expectReturn = 7},
    {.name = "Utf16BeWithoutBomIsNotText", .file = "[SoundScheme]\r\nLast=Retro\r\n", .stored = Stored::Utf16BeNoBom, .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Classic", .expectReturn = 7},

    // Duplicates: the first one wins.
    {.name = "DuplicateKeyFirstWins", .file = "[SoundScheme]\r\nLast=First\r\nLast=Second\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "First", .expectReturn = 5},
    {.name = "DuplicateSectionFirstWins", .file = "[SoundScheme]\r\nLast=First\r\n[SoundScheme]\r\nLast=Second\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "First", .expectReturn = 5},
    {.name = "DuplicateSectionNotMerged", .file = "[SoundScheme]\r\nVolume=3\r\n[soundscheme]\r\nLast=Second\r\n", .op = ProfileOp::Read, .section = "SoundScheme", .key = "Last", .value = "Classic", .size = 64, .expectBuffer = "Classic", .expectReturn = 7},

    // Writing.
    {.name = "WriteNoFile", .file = nullptr, .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "[SoundScheme]\r\nLast=Retro\r\n"},
    {.name = "WriteEmptyFile", .file = "", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "[SoundScheme]\r\nLast=Retro\r\n"},
    {.name = "WriteReplacesOnlyTheValue", .file = "; sounds\r\n[SoundScheme]\r\nVolume=3\r\nLast=Old\r\n\r\n[Other]\r\nX=1\r\n", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "; sounds\r\n[SoundScheme]\r\nVolume=3\r\nLast=Retro\r\n\r\n[Other]\r\nX=1\r\n"},
    {.name = "WriteKeepsSpacingAndNameCase", .file = " [soundscheme] \n  last \t=  Old  \n", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = " [soundscheme] \n  last \t=  Retro  \n"},
    {.name = "WriteReplacesQuotedValue", .file = "[SoundScheme]\r\nLast=\"Old\"\r\n", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "[SoundScheme]\r\nLast=Retro\r\n"},
    {.name = "WriteFillsEmptyValue", .file = "[SoundScheme]\r\nLast = \r\nX=1\r\n", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "[SoundScheme]\r\nLast = Retro\r\nX=1\r\n"},
    {.name = "WriteEmptyValue", .file = "[SoundScheme]\r\nLast=Old\r\n", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "", .expectFile = "[SoundScheme]\r\nLast=\r\n"},
    {.name = "WriteReplacesFirstDuplicate", .file = "[SoundScheme]\nLast=A\nLast=B\n[SoundScheme]\nLast=C\n", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "[SoundScheme]\nLast=Retro\nLast=B\n[SoundScheme]\nLast=C\n"},
    {.name = "WriteReplacesWithoutFinalLineEnd", .file = "[SoundScheme]\r\nLast=Old", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "[SoundScheme]\r\nLast=Retro"},
    {.name = "WriteAddsKeyAfterLastNonBlankLine", .file = "[SoundScheme]\r\nVolume=3\r\n; keep\r\n\r\n\r\n[Other]\r\nLast=X\r\n", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "[SoundScheme]\r\nVolume=3\r\n; keep\r\nLast=Retro\r\n\r\n\r\n[Other]\r\nLast=X\r\n"},
    {.name = "WriteAddsKeyUnderBareHeader", .file = "[SoundScheme]\n[Other]\n", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "[SoundScheme]\nLast=Retro\n[Other]\n"},
    {.name = "WriteAddsKeyAtEndWithoutLineEnd", .file = "[SoundScheme]\nVolume=3", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "[SoundScheme]\nVolume=3\nLast=Retro\n"},
    {.name = "WriteAddsKeyToFirstDuplicateSection", .file = "[SoundScheme]\r\nVolume=3\r\n[SoundScheme]\r\nLast=Old\r\n", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "[SoundScheme]\r\nVolume=3\r\nLast=Retro\r\n[SoundScheme]\r\nLast=Old\r\n"},
    {.name = "WriteAddsSectionCrLf", .file = "[Other]\r\nX=1\r\n", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "[Other]\r\nX=1\r\n[SoundScheme]\r\nLast=Retro\r\n"},
    {.name = "WriteAddsSectionLf", .file = "[Other]\nX=1\n", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "[Other]\nX=1\n[SoundScheme]\nLast=Retro\n"},
    {.name = "WriteAddsSectionAfterMissingLineEnd", .file = "[Other]\r\nX=1", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "[Other]\r\nX=1\r\n[SoundScheme]\r\nLast=Retro\r\n"},
    {.name = "WriteFollowsFirstLineEnd", .file = "[Other]\nX=1\r\n", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "[Other]\nX=1\r\n[SoundScheme]\nLast=Retro\n"},
    {.name = "WriteIgnoresKeyBeforeAnySection", .file = "Last=Orphan\n", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "Last=Orphan\n[SoundScheme]\nLast=Retro\n"},
    {.name = "WriteKeepsBomOnReplace", .file = RONDU_BOM "[SoundScheme]\r\nLast=Old\r\n", .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = RONDU_BOM "[SoundScheme]\r\nLast=Retro\r\n"},
    {.name = "WriteKeepsBomOnlyFile", .file = RONDU_BOM, .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = RONDU_BOM "[SoundScheme]\r\nLast=Retro\r\n"},
    {.name = "WriteUtf16LeReplacesValue", .file = "; sounds\r\n[SoundScheme]\r\nVolume=3\r\nLast=Old\r\n[Other]\r\nX=1\r\n", .stored = Stored::Utf16Le, .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "; sounds\r\n[SoundScheme]\r\nVolume=3\r\nLast=Retro\r\n[Other]\r\nX=1\r\n"},
    {.name = "WriteUtf16BeReplacesValueWithChinese", .file = "; 声音\r\n[SoundScheme]\r\nLast=Old\r\n[Other]\r\nX=1\r\n", .stored = Stored::Utf16Be, .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "sound/打字机/", .expectFile = "; 声音\r\n[SoundScheme]\r\nLast=sound/打字机/\r\n[Other]\r\nX=1\r\n"},
    {.name = "WriteUtf16LeAddsKey", .file = "[SoundScheme]\r\nVolume=3\r\n[Other]\r\nX=1\r\n", .stored = Stored::Utf16Le, .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "[SoundScheme]\r\nVolume=3\r\nLast=Retro\r\n[Other]\r\nX=1\r\n"},
    {.name = "WriteUtf16BeAddsSection", .file = "[Other]\r\nX=1\r\n", .stored = Stored::Utf16Be, .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "[Other]\r\nX=1\r\n[SoundScheme]\r\nLast=Retro\r\n"},
    {.name = "WriteUtf16LeBomOnlyFile", .file = "", .stored = Stored::Utf16Le, .op = ProfileOp::Write, .section = "SoundScheme", .key = "Last", .value = "Retro", .expectFile = "[SoundScheme]\r\nLast=Retro\r\n"},

    // Write, then read back through the same rules.
    {.name = "RoundTripNewFile", .file = nullptr, .op = ProfileOp::WriteThenRead, .section = "SoundScheme", .key = "Last", .value = "Retro Wave", .size = 64, .expectBuffer = "Retro Wave", .expectReturn = 10},
    {.name = "RoundTripReplace", .file = "[SoundScheme]\nLast=\"Old\"\nLast=Shadowed\n", .op = ProfileOp::WriteThenRead, .section = "SoundScheme", .key = "Last", .value = "Retro", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "RoundTripAddKeyPastOrphan", .file = "Last=Orphan\r\n[SoundScheme]\r\nVolume=3", .op = ProfileOp::WriteThenRead, .section = "SoundScheme", .key = "Last", .value = "Retro", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "RoundTripBomNoFinalLineEnd", .file = RONDU_BOM "[Other]\r\nX=1", .op = ProfileOp::WriteThenRead, .section = "SoundScheme", .key = "Last", .value = "Retro", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
    {.name = "RoundTripEmptyValue", .file = "[SoundScheme]\r\nLast=Old\r\n", .op = ProfileOp::WriteThenRead, .section = "SoundScheme", .key = "Last", .value = "", .size = 64, .expectBuffer = "", .expectReturn = 0},
    {.name = "RoundTripUtf16LeChinese", .file = "[SoundScheme]\r\nLast=Old\r\n", .stored = Stored::Utf16Le, .op = ProfileOp::WriteThenRead, .section = "SoundScheme", .key = "Last", .value = "sound/打字机/", .size = 64, .expectBuffer = "sound/打字机/", .expectReturn = 16},
    {.name = "RoundTripUtf16BeNewSection", .file = "[Other]\r\nX=1", .stored = Stored::Utf16Be, .op = ProfileOp::WriteThenRead, .section = "SoundScheme", .key = "Last", .value = "Retro", .size = 64, .expectBuffer = "Retro", .expectReturn = 5},
};
// clang-format on

#undef RONDU_BOM

}  // namespace rondu::test
