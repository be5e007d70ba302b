// The loudness of an import, through the rondu-scheme program itself on
// bucklespring packs of tones written here: packs 20 dB apart come out at
// one level, that of the bundled schemes, unless --keep-level; the keys
// keep their levels between them; nothing is pushed past the ceiling; and
// the target still is where the bundled schemes' letter sounds are.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "files/TempFolder.h"
#include "packs/Loudness.h"
#include "packs/PackFixtures.h"

extern char** environ;

namespace rondu::packs {
namespace {

namespace fs = std::filesystem;

// rondu-scheme ARGS, its stdout and stderr together in `log`; its exit status.
int runProgram(std::vector<std::string> args, const fs::path& log) {
    args.insert(args.begin(), "rondu-scheme");
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, RONDU_SCHEME_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Key {
    double amplitude;
    int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
};

// A bucklespring folder: A at 500 Hz, Space at 1000 Hz, each 120 ms at its
// amplitude after 20 ms of silence (which the import trims).
void writePack(const fs::path& folder, Key letter, Key space) {
    fs::create_directories(folder);
    test::writeTones(folder / "1e-1.wav", letter.format, 44100, 1, {{0, 20}, {500, 120, letter.amplitude}});
    test::writeTones(folder / "39-1.wav", space.format, 44100, 1, {{0, 20}, {1000, 120, space.amplitude}});
}

double toDb(double linear) { return 20 * std::log10(linear); }

// Plain RMS of the whole file, apart from the importer's measure: a steady
// tone is as loud over any stretch of it.
double rmsDbfs(const test::WaveRead& wave) {
    double sum = 0;
    for (short s : wave.samples) sum += (s / 32767.0) * (s / 32767.0);
    return toDb(std::sqrt(sum / static_cast<double>(wave.samples.size())));
}

int peakCounts(const test::WaveRead& wave) {
    int peak = 0;
    for (short s : wave.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

class ImportLevelTest : public ::testing::Test {
public:
    fs::path sounds() const { return dir / "sound"; }
    test::WaveRead wave(const std::string& scheme, const char* file) const {
        return test::readWave(sounds() / scheme / file);
    }
    // Imports the pack folder `name` as the scheme `name`; the program's report.
    std::string import(const std::string& name, const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = {"import", dir / name, "--sound-dir", sounds(), "--name", name, "--force"};
        args.insert(args.end(), more.begin(), more.end());
        const int status = runProgram(args, dir / "log");
        const std::string log = test::readFile(dir / "log");
        EXPECT_EQ(status, 0) << log;
        return log;
    }
    test::TempFolder dir;
};

// Two packs of the same sounds 20 dB apart (A at -9 and -29 dBFS RMS, Space
// 6 dB under A in each): by default their letters land together at the
// bundled level; with --keep-level they stay where they were.
TEST_F(ImportLevelTest, PacksTwentyDecibelsApartComeOutAtOneLevelUnlessKept) {
    writePack(dir / "loud", {0.5}, {0.25});
    writePack(dir / "quiet", {0.05}, {0.025});
    const double sourceDb[] = {toDb(0.5 / std::sqrt(2.0)), toDb(0.05 / std::sqrt(2.0))};
    struct Case {
        const char* label;
        std::vector<std::string> options;
        bool levelled;
    };
    for (const Case& c : {Case{"levelled", {}, true}, Case{"kept", {"--keep-level"}, false}}) {
        SCOPED_TRACE(c.label);
        double letterDb[2];
        for (int i = 0; i < 2; ++i) {
            const std::string name = i == 0 ? "loud" : "quiet";
            const auto report = import(name, c.options);
            EXPECT_EQ(report.find("level: ") != std::string::npos, c.levelled) << report;
            letterDb[i] = rmsDbfs(wave(name, "letter.wav"));
            EXPECT_NEAR(rmsDbfs(wave(name, "space.wav")) - letterDb[i], -6.02, 0.1) << name;
            EXPECT_NEAR(test::toneHz(wave(name, "space.wav")), 1000, 50) << name;
            EXPECT_NEAR(letterDb[i], c.levelled ? kSchemeLetterDbfs : sourceDb[i], c.levelled ? 0.5 : 0.1) << name;
            std::cout << "[ figures  ] " << c.label << ' ' << name << ": letter.wav " << letterDb[i] << " dBFS\n";
        }
        EXPECT_NEAR(letterDb[0] - letterDb[1], c.levelled ? 0.0 : 20.0, c.levelled ? 1.0 : 0.2);
    }
}

// The gain the letter asks for stops where the pack's loudest sample reaches
// -1 dBFS (29204 counts), wherever that sample is: the keys keep their
// levels between them and nothing clips. A silent letter measures nothing
// and raises nothing.
TEST_F(ImportLevelTest, TheLoudestSampleOfThePackBoundsTheGain) {
    const int floats = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    struct Case {
        const char* label;
        Key letter, space;
        int peak;              // the loudest sample written, in counts
        const char* reported;
    };
    const Case cases[] = {
        // Wants +16.7 dB; Space, at -6 dBFS, leaves room for 5 dB.
        {"quiet_letter_loud_space", {0.01}, {0.5}, 29204, "raised 5.0 dB, not to -26.3 dBFS"},
        // The letter is where it should be, but Space is 12 dB past full scale.
        {"float_space_past_full_scale", {0.068, floats}, {4.0, floats}, 29204, "lowered 13.0 dB, not to"},
        {"silent_letter", {0.0}, {0.5}, 16384, "level: kept as it is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        writePack(dir / c.label, c.letter, c.space);
        const auto report = import(c.label);
        EXPECT_NE(report.find(c.reported), std::string::npos) << report;
        const auto letter = wave(c.label, "letter.wav"), space = wave(c.label, "space.wav");
        EXPECT_NEAR(std::max(peakCounts(letter), peakCounts(space)), c.peak, 3);
        if (c.letter.amplitude > 0) {
            EXPECT_NEAR(toDb(peakCounts(letter)) - toDb(peakCounts(space)),
                        toDb(c.letter.amplitude) - toDb(c.space.amplitude), 0.1);
        }
    }
}

// The target is the bundled schemes' own level, by the importer's measure:
// the middle one of their letter sounds. When a recipe changes, so must the
// constant (packs/Loudness.h).
TEST(ImportLevel, TargetIsTheBundledSchemesLetterLevel) {
    std::vector<double> levels;
    std::ostringstream measured;
    std::istringstream schemes(RONDU_TEST_SCHEMES);
    for (std::string scheme; std::getline(schemes, scheme, '|');) {
        const auto wave = test::readWave(std::string(RONDU_TEST_RUNTIME_DIR) + "/sound/" + scheme + "/letter.wav");
        std::vector<float> samples;
        for (short s : wave.samples) samples.push_back(static_cast<float>(s / 32767.0));
        levels.push_back(pressLevelDbfs(samples, static_cast<unsigned>(wave.info.channels),
                                        static_cast<unsigned>(wave.info.samplerate)));
        measured << scheme << ' ' << levels.back() << " dBFS; ";
    }
    ASSERT_EQ(levels.size() % 2, 1u) << "a middle level needs an odd number of schemes: " << measured.str();
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
    EXPECT_NEAR(levels[levels.size() / 2], kSchemeLetterDbfs, 1.0) << measured.str();
}

}  // namespace
}  // namespace rondu::packs
