// Replays the profile case table against the real GetPrivateProfileStringW /
// WritePrivateProfileStringW, through the program's own system backend, each
// case on its own scratch file under cases/ in the working directory.
// Prints one line per case; a case where the system disagrees with the table
// fails, unless it is listed below as a known divergence of Wine's profile
// code from Windows (then it is reported, clearly marked, and passes).
// The seam's headers come first: windows.h turns some of their names into macros.
#include "platform/win32/Win32System.h"
#include "tests/unit/ProfileCases.h"
#include "tests/unit/ProfileCheck.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace {

using rondu::test::caseFile;
using rondu::test::expectedFile;
using rondu::test::kProfileCases;
using rondu::test::kRoundTripDefault;
using rondu::test::ProfileCase;
using rondu::test::ProfileOp;
using rondu::test::profileReadDiffers;
using rondu::test::shownBytes;

// Cases where Wine 8's profile code is known to part from Windows, and why.
struct Divergence {
    const char* name;
    const char* why;
};
constexpr const char* kWineRewritesFile =
    "Wine saves the whole file from its parsed form (CRLF line ends, blank lines and blanks "
    "around names dropped, a final line end added); Windows edits the text in place";
constexpr Divergence kWineDivergences[] = {
    {"EmptyKeyName",
     "Wine keeps \"=Retro\" as a key with an empty name and matches an empty key argument to it; "
     "Windows gives the default for an empty key name (Wine's own conformance test, run on Windows)"},
    {"DefaultAllSpaces",
     "Wine's trim of the default's trailing spaces stops at the first character and leaves one space"},
    {"LineWithoutEqualsDoesNotHideLaterKey",
     "Wine keeps a line without '=' as a key without value, which shadows the later key; Windows does "
     "not count such a line as a key (its key enumeration leaves it out)"},
    {"WriteReplacesOnlyTheValue", kWineRewritesFile},
    {"WriteKeepsSpacingAndNameCase", kWineRewritesFile},
    {"WriteFillsEmptyValue", kWineRewritesFile},
    {"WriteReplacesFirstDuplicate", kWineRewritesFile},
    {"WriteReplacesWithoutFinalLineEnd", kWineRewritesFile},
    {"WriteAddsKeyAfterLastNonBlankLine", kWineRewritesFile},
    {"WriteAddsKeyUnderBareHeader", kWineRewritesFile},
    {"WriteAddsKeyAtEndWithoutLineEnd", kWineRewritesFile},
    {"WriteAddsSectionLf", kWineRewritesFile},
    {"WriteFollowsFirstLineEnd", kWineRewritesFile},
    {"WriteIgnoresKeyBeforeAnySection", kWineRewritesFile},
};

const char* wineDivergence(std::string_view name) {
    for (const Divergence& d : kWineDivergences)
        if (name == d.name) return d.why;
    return nullptr;
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Empty when the read behaves as the case says, else what differed.
std::string checkRead(rondu::platform::System& system, const std::string& path, const ProfileCase& c,
                      const char* defaultValue) {
    return profileReadDiffers(
        [&](const char* section, const char* key, const char* dflt, char* buffer, std::uint32_t size) {
            return system.getPrivateProfileString(section, key, dflt, buffer, size, path);
        },
        c, defaultValue);
}

std::string run(rondu::platform::System& system, const ProfileCase& c) {
    const std::string path = std::string("cases/") + c.name + ".ini";
    DeleteFileA(path.c_str());
    if (const auto bytes = caseFile(c)) std::ofstream(path, std::ios::binary) << *bytes;

    switch (c.op) {
    case ProfileOp::Read:
        return checkRead(system, path, c, c.value);
    case ProfileOp::Write: {
        system.writePrivateProfileString(c.section, c.key, c.value, path);
        const std::string text = readFile(path).value_or("<no file>");
        const std::string expected = expectedFile(c);
        return text == expected ? std::string() : "file " + shownBytes(text) + " not " + shownBytes(expected);
    }
    case ProfileOp::WriteThenRead:
        system.writePrivateProfileString(c.section, c.key, c.value, path);
        return checkRead(system, path, c, kRoundTripDefault);
    }
    return "unknown operation";
}

}  // namespace

int main() {
    CreateDirectoryA("cases", nullptr);
    rondu::platform::win32::Win32System system;
    int failures = 0, divergences = 0, agreed = 0;
    for (const ProfileCase& c : kProfileCases) {
        const std::string diff = run(system, c);
        const char* why = wineDivergence(c.name);
        if (diff.empty()) {
            ++agreed;
            std::printf("agree       %s%s\n", c.name, why ? "  (listed as a Wine divergence, but agrees now)" : "");
        } else if (why) {
            ++divergences;
            std::printf("WINE-DIFFERS %s: %s\n             Wine: %s\n", c.name, why, diff.c_str());
        } else {
            ++failures;
            std::printf("DISAGREE    %s: %s\n", c.name, diff.c_str());
        }
    }
    std::printf("%d cases agree, %d known Wine divergences, %d disagreements\n", agreed, divergences, failures);
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}
