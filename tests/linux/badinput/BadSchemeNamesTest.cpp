// Odd names under sound/, listed by the real folder listing into the
// program's scheme menu: each is listed or not as the "*." rule says, and a
// listed one, chosen, is stored and read back at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RealFilesProgram.h"

namespace rondu::test {
namespace {

enum class Make { Folder, File, LinkToFolder, DanglingLink };

struct NameCase {
    std::string name;
    Make make;
    bool listed;
    std::string stored;  // the settings value after choosing it
    std::string nextStart;  // SoundScheme at the next start
    bool checkedAtNextStart;
};

std::vector<NameCase> nameCases() {
    const std::string name254(254, 'n');  // the longest a Linux name can be is 255 bytes
    const std::string long253 = ("sound/" + name254 + "/").substr(0, 253);
    return {
        {" Spaced ", Make::Folder, true, "sound/Spaced/", "sound/Spaced/", false},
        {"   ", Make::Folder, true, "sound//", "sound//", false},
        {"my.scheme", Make::Folder, false, "", "", false},
        {".hidden", Make::Folder, false, "", "", false},
        {"Schreibmaschine äöü", Make::Folder, true, "sound/Schreibmaschine äöü/", "sound/Schreibmaschine äöü/", true},
        {"打字机", Make::Folder, true, "sound/打字机/", "sound/打字机/", true},
        {name254, Make::Folder, true, "sound/" + name254 + "/", long253, false},
        {"README", Make::File, true, "sound/README/", "sound/README/", true},
        {"incredimail", Make::Folder, true, "sound/incredimail/", "sound/incredimail/", true},
        {"a=b [c]", Make::Folder, true, "sound/a=b [c]/", "sound/a=b [c]/", true},
        {"\"quoted\"", Make::Folder, true, "sound/\"quoted\"/", "sound/\"quoted\"/", true},
        // A line break in the value starts a new line in the file.
        {"two\nlines", Make::Folder, true, "sound/two\nlines/", "sound/two", false},
        {"linked", Make::LinkToFolder, true, "sound/linked/", "sound/linked/", true},
        {"dangling", Make::DanglingLink, true, "sound/dangling/", "sound/dangling/", true},
    };
}

class BadSchemeNames : public InWorkingDirectory {};

TEST_F(BadSchemeNames, EachIsListedAsTheRuleSaysAndStoredWhenChosen) {
    for (const NameCase& c : nameCases()) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "sound");
        std::filesystem::remove_all(dir / "config");
        std::filesystem::create_directories(dir / "sound/IncrediMail");
        std::filesystem::create_directories(dir / "config");
        const std::string path = dir / ("sound/" + c.name);
        switch (c.make) {
        case Make::Folder: std::filesystem::create_directory(path); break;
        case Make::File: writeFile(path, "not a scheme\n"); break;
        case Make::LinkToFolder: std::filesystem::create_directory_symlink("IncrediMail", path); break;
        case Make::DanglingLink: std::filesystem::create_symlink("nowhere", path); break;
        }

        {
            ProgramRun run;
            auto& entries = run.icon().mnuDefault;
            ASSERT_EQ(entries.count(), c.listed ? 2 : 1);
            EXPECT_TRUE(entries[0].checked());
            if (!c.listed) continue;
            EXPECT_EQ(entries[1].caption(), c.name);
            entries[1].click();
            EXPECT_EQ(run.icon().SoundScheme, c.stored);
            EXPECT_NE(readFile(dir / "config/sound.ini").find("Last=" + c.stored), std::string::npos);
        }
        ProgramRun next;
        EXPECT_EQ(next.icon().SoundScheme, c.nextStart);
        EXPECT_EQ(next.icon().mnuDefault[1].checked(), c.checkedAtNextStart);
        EXPECT_FALSE(next.icon().mnuDefault[0].checked());
    }
}

}  // namespace
}  // namespace rondu::test
