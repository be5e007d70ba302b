// Damaged settings files, read through the Linux profile file by the
// program's own settings code: the stored scheme is found where the profile
// rules find it and the default otherwise, nothing crashes, and choosing a
// scheme afterwards is stored and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RealFilesProgram.h"
#include "WaveBytes.h"
#include "schemes/RonduIni.h"

namespace rondu::test {
namespace {

struct ProfileCase {
    const char* what;
    std::string content;
    std::string scheme;  // what the next start reads
};

const std::string kDefault = "sound/IncrediMail/";

std::vector<ProfileCase> profileCases() {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string longLine(1 << 20, 'x');
    const std::string longValue = "sound/" + std::string(1 << 20, 'v') + "/";
    return {
        {"empty", "", kDefault},
        {"binary", noise(4096, 11), kDefault},
        {"binary around the section", noise(300, 3) + "\n[SoundScheme]\nLast=sound/B/\n" + noise(300, 5),
         "sound/B/"},
        {"NULs everywhere", std::string(64, '\0'), kDefault},
        {"1 MB line before the section", longLine + "\n[SoundScheme]\nLast=sound/A/\n", "sound/A/"},
        {"1 MB value", "[SoundScheme]\nLast=" + longValue + "\n", longValue.substr(0, 253)},
        {"1 MB line without a newline", longLine, kDefault},
        {"no newline at the end", "[SoundScheme]\nLast=sound/A/", "sound/A/"},
        {"CRLF and LF mixed", "[Other]\r\nx=1\n[SoundScheme]\r\nLast=sound/A/\n", "sound/A/"},
        {"lone CRs do not end lines", "[SoundScheme]\rLast=sound/A/\r", kDefault},
        {"UTF-8 BOM", bom + "[SoundScheme]\r\nLast=sound/A/\r\n", "sound/A/"},
        {"UTF-8 BOM twice: the second belongs to the line", bom + bom + "[SoundScheme]\r\nLast=sound/A/\r\n",
         kDefault},
        {"duplicate sections: only the first counts", "[SoundScheme]\nOther=1\n[SoundScheme]\nLast=sound/A/\n",
         kDefault},
        {"duplicate keys: the first counts", "[SoundScheme]\nLast=sound/A/\nLast=sound/B/\n", "sound/A/"},
        {"key outside a section", "Last=sound/A/\n", kDefault},
        {"section header without its bracket", "[SoundScheme\nLast=sound/A/\n", kDefault},
        {"names in other letter case, blanks around", "  [ soundscheme ]  \n\t LAST \t=\t sound/A/ \t\n",
         "sound/A/"},
        {"value cut at a NUL", std::string("[SoundScheme]\nLast=sound/A\0junk/\n", 32), "sound/A"},
        {"quoted value", "[SoundScheme]\nLast=\"sound/Q/\"\n", "sound/Q/"},
        {"empty value", "[SoundScheme]\nLast=\n", ""},
        {"DOS end-of-file mark", "[SoundScheme]\r\nLast=sound/A/\r\n\x1a", "sound/A/"},
    };
}

class BadProfiles : public InWorkingDirectory {};

TEST_F(BadProfiles, EachReadsAsTheRulesSayAndTakesTheNextChoice) {
    std::filesystem::create_directory(dir / "config");
    std::filesystem::create_directories(dir / "sound/Typewriter");
    for (const ProfileCase& c : profileCases()) {
        SCOPED_TRACE(c.what);
        writeFile(dir / "config/sound.ini", c.content);
        {
            ProgramRun run;
            EXPECT_EQ(run.icon().SoundScheme, c.scheme);
            ASSERT_EQ(run.icon().mnuDefault.count(), 2);
            run.icon().mnuDefault[1].click();
        }
        ProgramRun next;
        EXPECT_EQ(next.icon().SoundScheme, "sound/Typewriter/");
    }
}

// The settings file's place taken by something that is no file: the default
// is read, a choice is kept for the run only, and the thing is left alone
// (a write goes through a link only to an existing target).
TEST_F(BadProfiles, AFolderOrLinkInPlaceOfTheFileIsLeftAlone) {
    std::filesystem::create_directory(dir / "config");
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"dangling link", [](const std::string& p) { std::filesystem::create_symlink("nowhere", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string ini = dir / "config/sound.ini";
        c.make(ini);
        ProgramRun run;
        EXPECT_EQ(run.icon().SoundScheme, kDefault);
        schemes::RonduIni(run.system).saveScheme("sound/Typewriter/");
        EXPECT_EQ(ProgramRun().icon().SoundScheme, kDefault);
        EXPECT_TRUE(std::filesystem::is_directory(ini) || std::filesystem::is_symlink(ini));
        std::filesystem::remove_all(ini);
    }
}

TEST_F(BadProfiles, NoConfigFolderMeansDefaultAndNoFolderMade) {
    ProgramRun run;
    EXPECT_EQ(run.icon().SoundScheme, kDefault);
    run.icon().mnuDefault[0].click();
    EXPECT_FALSE(std::filesystem::exists(dir / "config"));
}

}  // namespace
}  // namespace rondu::test
