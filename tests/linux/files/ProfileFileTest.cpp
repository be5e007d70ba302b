#include "platform/linux/ProfileFile.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/linux/files/OrdinaryUser.h"
#include "tests/linux/files/TempFolder.h"
#include "tests/unit/ProfileCases.h"
#include "tests/unit/ProfileCheck.h"

namespace rondu::platform::linux_ {
namespace {

using rondu::test::asOrdinaryUser;
using rondu::test::caseFile;
using rondu::test::expectedFile;
using rondu::test::kProfileCases;
using rondu::test::kRoundTripDefault;
using rondu::test::ProfileCase;
using rondu::test::ProfileOp;
using rondu::test::profileReadDiffers;
using rondu::test::readFile;
using rondu::test::TempFolder;
using rondu::test::UserCheck;
using rondu::test::writeFile;

void expectFileRead(const std::string& path, const ProfileCase& c, const char* defaultValue) {
    EXPECT_EQ(profileReadDiffers(
                  [&path](const char* section, const char* key, const char* dflt, char* buffer, std::uint32_t size) {
                      return getProfileString(section, key, dflt, buffer, size, path);
                  },
                  c, defaultValue),
              "");
}

std::string readValue(const std::string& path, const char* defaultValue = "dflt") {
    char buffer[64];
    getProfileString("SoundScheme", "Last", defaultValue, buffer, sizeof buffer, path);
    return buffer;
}

// The shared case table, each case on a real file in a folder of its own.
class ProfileFileCaseTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileFileCaseTest, Behaves) {
    const ProfileCase& c = GetParam();
    TempFolder dir;
    const std::string path = dir / "sound.ini";
    if (const auto bytes = caseFile(c)) writeFile(path, *bytes);

    switch (c.op) {
    case ProfileOp::Read:
        expectFileRead(path, c, c.value);
        break;
    case ProfileOp::Write:
        EXPECT_TRUE(writeProfileString(c.section, c.key, c.value, path));
        EXPECT_EQ(readFile(path), expectedFile(c));
        break;
    case ProfileOp::WriteThenRead:
        EXPECT_TRUE(writeProfileString(c.section, c.key, c.value, path));
        expectFileRead(path, c, kRoundTripDefault);
        break;
    }
    EXPECT_EQ(dir.namesIn().size(), c.file || c.op != ProfileOp::Read ? 1u : 0u) << "stray files beside it";
}

INSTANTIATE_TEST_SUITE_P(Table, ProfileFileCaseTest, ::testing::ValuesIn(kProfileCases),
                         [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

TEST(ProfileFile, RelativeNameResolvesAgainstWorkingDirectory) {
    TempFolder dir;
    std::filesystem::create_directory(dir.path() / "config");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const bool wrote = writeProfileString("SoundScheme", "Last", "sound/Typewriter/", "config/sound.ini");
    const std::string value = readValue("config/sound.ini");
    std::filesystem::current_path(previous);

    EXPECT_TRUE(wrote);
    EXPECT_EQ(value, "sound/Typewriter/");
    EXPECT_EQ(readFile(dir / "config/sound.ini"), "[SoundScheme]\r\nLast=sound/Typewriter/\r\n");
}

TEST(ProfileFile, MissingFolderIsNeverCreated) {
    TempFolder dir;
    const std::string path = dir / "config/sound.ini";
    EXPECT_EQ(readValue(path, "sound/IncrediMail/"), "sound/IncrediMail/");
    EXPECT_FALSE(writeProfileString("SoundScheme", "Last", "sound/Typewriter/", path));
    EXPECT_TRUE(dir.namesIn().empty());
}

// A folder or a file that may not be written: the write fails, the file stays.
TEST(ProfileFile, ReadOnlyFolderOrFileRefusesTheWrite) {
    struct Setup {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
    };
    for (const Setup setup : {Setup{"read-only folder", 0555, 0644}, Setup{"read-only file", 0777, 0444}}) {
        SCOPED_TRACE(setup.name);
        TempFolder dir;
        const std::string config = dir / "config";
        const std::string path = config + "/sound.ini";
        const std::string before = "[SoundScheme]\nLast=sound/Old/\n";
        std::filesystem::create_directory(config);
        writeFile(path, before);
        ::chmod(dir.path().c_str(), 0755);
        ::chmod(path.c_str(), setup.fileMode);
        ::chmod(config.c_str(), setup.folderMode);

        const UserCheck outcome = asOrdinaryUser([&] {
            return !writeProfileString("SoundScheme", "Last", "sound/New/", path) && readValue(path) == "sound/Old/";
        });
        if (outcome == UserCheck::NoOrdinaryUser) GTEST_SKIP() << "cannot drop root privileges here";
        EXPECT_EQ(outcome, UserCheck::Passed);
        EXPECT_EQ(readFile(path), before);
        EXPECT_EQ(dir.namesIn("config"), std::vector<std::string>{"sound.ini"});
    }
}

TEST(ProfileFile, FolderInPlaceOfTheFileReadsAsNoFile) {
    TempFolder dir;
    const std::string path = dir / "sound.ini";
    std::filesystem::create_directory(path);
    EXPECT_EQ(readValue(path), "dflt");
    EXPECT_FALSE(writeProfileString("SoundScheme", "Last", "sound/New/", path));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(dir.namesIn().size(), 1u);
}

TEST(ProfileFile, UnusableFilesReadAsNoFileAndAreNotReplaced) {
    TempFolder dir;
    // A FIFO would block an ordinary open until a writer came.
    const std::string fifo = dir / "fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(readValue(fifo), "dflt");
    EXPECT_FALSE(writeProfileString("SoundScheme", "Last", "x", fifo));

    // Far larger than any settings file; sparse, so it costs no disk.
    const std::string huge = dir / "huge.ini";
    writeFile(huge, "[SoundScheme]\nLast=sound/Huge/\n");
    std::filesystem::resize_file(huge, 65 << 20);
    EXPECT_EQ(readValue(huge), "dflt");
    EXPECT_FALSE(writeProfileString("SoundScheme", "Last", "x", huge));
    EXPECT_EQ(std::filesystem::file_size(huge), 65u << 20);

    EXPECT_EQ(dir.namesIn().size(), 2u);
}

TEST(ProfileFile, BinaryFileKeepsEveryByte) {
    TempFolder dir;
    const std::string path = dir / "sound.ini";
    std::mt19937 rng(7);
    std::string noise(1 << 20, '\0');
    for (char& ch : noise) ch = static_cast<char>(rng());
    writeFile(path, noise);

    EXPECT_EQ(readValue(path), "dflt");
    ASSERT_TRUE(writeProfileString("SoundScheme", "Last", "sound/New/", path));
    EXPECT_EQ(readValue(path), "sound/New/");
    const std::string after = readFile(path);
    EXPECT_TRUE(after.compare(0, noise.size(), noise) == 0) << "the bytes before the new section changed";
}

TEST(ProfileFile, ReplaceIsANewFileWithTheOldPermissions) {
    TempFolder dir;
    const std::string path = dir / "sound.ini";
    writeFile(path, "[SoundScheme]\r\nLast=sound/Old/\r\n");
    ::chmod(path.c_str(), 0640);
    struct stat before {};
    ::stat(path.c_str(), &before);

    ASSERT_TRUE(writeProfileString("SoundScheme", "Last", "sound/New/", path));
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not renamed over";
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile(path), "[SoundScheme]\r\nLast=sound/New/\r\n");
    EXPECT_EQ(dir.namesIn(), std::vector<std::string>{"sound.ini"});
}

TEST(ProfileFile, WritesThroughALinkToItsTarget) {
    TempFolder dir;
    std::filesystem::create_directory(dir.path() / "config");
    writeFile(dir / "kept.ini", "[SoundScheme]\nLast=sound/Old/\n");
    std::filesystem::create_symlink("../kept.ini", dir.path() / "config/sound.ini");

    ASSERT_TRUE(writeProfileString("SoundScheme", "Last", "sound/New/", dir / "config/sound.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "config/sound.ini"));
    EXPECT_EQ(readFile(dir / "kept.ini"), "[SoundScheme]\nLast=sound/New/\n");
}

// A writer killed at any moment leaves the old file or the new one. The child
// reports each finished write; killing it right after a report lands in the
// middle of the next one.
TEST(ProfileFile, KillDuringWriteLeavesOldOrNewFile) {
    TempFolder dir;
    const std::string path = dir / "sound.ini";
    const std::string first(1 << 20, 'a');
    const std::string second(1 << 20, 'b');
    ASSERT_TRUE(writeProfileString("S", "K", first, path));
    const std::string firstText = "[S]\r\nK=" + first + "\r\n";
    const std::string secondText = "[S]\r\nK=" + second + "\r\n";

    for (int round = 0; round < 12; ++round) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(report[0]);
            for (int i = 0;; ++i) {
                writeProfileString("S", "K", i % 2 ? first : second, path);
                if (::write(report[1], "w", 1) != 1) ::_exit(1);
            }
        }
        ::close(report[1]);
        char done = 0;
        for (int writes = 0; writes < 1 + round % 3 && ::read(report[0], &done, 1) == 1; ++writes) {
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(report[0]);

        const std::string text = readFile(path);
        ASSERT_TRUE(text == firstText || text == secondText) << "round " << round << ": " << text.size() << " bytes";
    }
}

}  // namespace
}  // namespace rondu::platform::linux_
