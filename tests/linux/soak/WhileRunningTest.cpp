// The world changing under a running program: scheme folders come and go,
// the settings folder is missing or read-only, a scheme's sounds turn into
// garbage. The program over the fake toolkit, with the real folder listing,
// the real settings file and (for the sounds) the real media commands.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../badinput/RealFilesProgram.h"
#include "../badinput/WaveBytes.h"
#include "../files/OrdinaryUser.h"
#include "audio/MediaCommandParse.h"
#include "audio/MediaCommands.h"
#include "audio/linux/PulseOutput.h"

namespace rondu::test {
namespace {

namespace fs = std::filesystem;
namespace mci = audio::mci;

int entryNamed(app::frmIcon& icon, const std::string& caption) {
    for (int i = 0; i < icon.mnuDefault.count(); ++i)
        if (icon.mnuDefault[i].caption() == caption) return i;
    return -1;
}

std::vector<std::string> captions(app::frmIcon& icon) {
    std::vector<std::string> names;
    for (int i = 0; i < icon.mnuDefault.count(); ++i) names.push_back(icon.mnuDefault[i].caption());
    return names;
}

class WhileRunning : public InWorkingDirectory {
protected:
    void makeSchemes(std::initializer_list<const char*> names) {
        fs::create_directories(dir / "sound/IncrediMail");
        for (const char* name : names) fs::create_directories(dir / (std::string("sound/") + name));
    }
};

// The menu is built once at start; choosing an entry whose folder is gone is
// still accepted and stored, and its sounds point at the missing folder.
TEST_F(WhileRunning, FoldersAddedAndRemovedAfterStartLeaveTheMenuAsItWas) {
    makeSchemes({"Alpha", "Beta"});
    fs::create_directory(dir / "config");
    ProgramRun run;
    const std::vector<std::string> atStart = captions(run.icon());
    ASSERT_EQ(atStart.size(), 3u);

    fs::create_directory(dir / "sound/Gamma");
    fs::remove_all(dir / "sound/Beta");
    EXPECT_EQ(captions(run.icon()), atStart);
    EXPECT_EQ(entryNamed(run.icon(), "Gamma"), -1);

    const int beta = entryNamed(run.icon(), "Beta");
    ASSERT_GE(beta, 0);
    run.icon().mnuDefault[beta].click();
    EXPECT_EQ(run.icon().SoundScheme, "sound/Beta/");
    EXPECT_NE(readFile(dir / "config/sound.ini").find("Last=sound/Beta/"), std::string::npos);

    run.system.commands.clear();
    run.icon().PlayLetter();
    EXPECT_NE(std::find(run.system.commands.begin(), run.system.commands.end(),
                        "open sound/Beta/letter.wav type WAVEAudio alias MyWav"),
              run.system.commands.end());
}

enum class Config { Missing, ReadOnly };

// A choice the settings folder will not take holds for the run; the old
// file, if any, is left as it was.
TEST_F(WhileRunning, AChoiceTheSettingsFolderCannotTakeHoldsForTheRun) {
    const std::string old = "[SoundScheme]\nLast=sound/Alpha/\n";
    // An ordinary user must reach the working folder at all.
    fs::permissions(dir.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    for (Config config : {Config::Missing, Config::ReadOnly}) {
        SCOPED_TRACE(config == Config::Missing ? "config/ missing" : "config/ read-only");
        fs::remove_all(dir / "config");
        fs::remove_all(dir / "sound");
        makeSchemes({"Alpha", "Beta"});
        if (config == Config::ReadOnly) {
            fs::create_directory(dir / "config");
            writeFile(dir / "config/sound.ini", old);
            fs::permissions(dir / "config/sound.ini", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            fs::permissions(dir / "config", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        }
        const UserCheck outcome = asOrdinaryUser([&] {
            ProgramRun run;
            const int beta = entryNamed(run.icon(), "Beta");
            if (beta < 0) return false;
            run.icon().mnuDefault[beta].click();
            if (run.icon().SoundScheme != "sound/Beta/") return false;
            run.system.commands.clear();
            run.icon().PlayLetter();
            return std::find(run.system.commands.begin(), run.system.commands.end(),
                             "open sound/Beta/letter.wav type WAVEAudio alias MyWav") != run.system.commands.end();
        });
        if (outcome == UserCheck::NoOrdinaryUser) GTEST_SKIP() << "cannot become an ordinary user";
        EXPECT_EQ(outcome, UserCheck::Passed);
        if (config == Config::Missing) {
            EXPECT_FALSE(fs::exists(dir / "config"));
        } else {
            EXPECT_EQ(readFile(dir / "config/sound.ini"), old);
            fs::permissions(dir / "config", fs::perms::owner_all, fs::perm_options::add);
        }
    }
}

// The program's sound calls go to the real media commands.
class MediaSystem : public RealFilesSystem {
public:
    std::uint32_t mciSendString(std::string_view command) override {
        commands.emplace_back(command);
        results.push_back(media.send(command));
        return results.back();
    }
    audio::MediaCommands media{std::make_unique<audio::linux_::PulseOutput>()};
    std::vector<std::uint32_t> results;
};

struct MediaRun : ProgramRunOver<MediaSystem> {
    // The results of open and play of one letter (close comes first).
    std::vector<std::uint32_t> letter() {
        system.results.clear();
        icon().PlayLetter();
        if (system.results.size() != 3) return system.results;
        return {system.results[1], system.results[2]};
    }
};

const char* const kSchemeFiles[] = {"letter.wav", "space.wav", "enter.wav", "backspace.wav", "bell.wav"};

void writeScheme(const std::string& folder, const std::string& bytes) {
    fs::create_directories(folder);
    for (const char* file : kSchemeFiles) writeFile(folder + "/" + file, bytes);
}

bool serverExpected() { return std::getenv("RONDU_SINK_MONITOR") != nullptr; }

TEST_F(WhileRunning, AScheme_sSoundsTurnedToGarbageAreSilentAndTheNextSchemeStillPlays) {
    fs::create_directory(dir / "config");
    writeScheme(dir / "sound/IncrediMail", waveBytes(WaveHeader{}, 4800));
    writeScheme(dir / "sound/Good", waveBytes(WaveHeader{}, 4800));
    writeScheme(dir / "sound/Spoilt", waveBytes(WaveHeader{}, 9600));
    MediaRun run;
    const std::uint32_t played = serverExpected() ? 0 : mci::kDeviceNotReady;
    const int good = entryNamed(run.icon(), "Good");
    const int spoilt = entryNamed(run.icon(), "Spoilt");
    ASSERT_GE(good, 0);
    ASSERT_GE(spoilt, 0);

    // The output connects in the background: play until it does.
    run.icon().mnuDefault[spoilt].click();
    bool ready = !serverExpected();
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
         !ready && std::chrono::steady_clock::now() < until;) {
        ready = run.letter().back() == 0;
        if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(ready) << "the session's sound server never answered";

    const std::vector<std::string> garbage = {noise(4096, 3), "", "RIFF", "not a sound\n"};
    for (const std::string& bytes : garbage) {
        SCOPED_TRACE(bytes.size());
        writeScheme(dir / "sound/Spoilt", bytes);
        run.icon().mnuDefault[spoilt].click();
        EXPECT_EQ(run.letter(), (std::vector<std::uint32_t>{mci::kInvalidFile, mci::kInvalidDeviceName}));
        run.icon().mnuDefault[good].click();
        EXPECT_EQ(run.letter(), (std::vector<std::uint32_t>{0, played}));
    }
    run.system.media.send("close all");
}

}  // namespace
}  // namespace rondu::test
