// rondu-scheme split over typing made from Debian's bucklespring sounds
// (TypingFixture.h): how well the scheme's files are its keys' own sounds,
// cut where they begin and end; the key log's lines; every refusal, with
// the sound folder and the settings file left as they were; the README's
// example.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <random>
#include <sstream>

#include "files/TempFolder.h"
#include "packs/KeyLog.h"
#include "packs/Loudness.h"
#include "packs/PackFixtures.h"
#include "packs/ToolRun.h"
#include "packs/PackMap.h"
#include "packs/SchemeTool.h"
#include "packs/TypingFixture.h"
#include "packs/linux/LinuxTool.h"
#include "schemes/ImportReasons.h"

namespace rondu::packs {
namespace {

namespace fs = std::filesystem;

using test::Run;
using test::runTool;

std::vector<std::string> typedKeys() {
    std::vector<std::string> names;
    for (char c = 'A'; c <= 'Z'; ++c) names.emplace_back(1, c);
    for (const char* name : {"1", "2", "3", "SPACE", "RETURN", "BACK", "TAB", "OEM_COMMA"}) names.emplace_back(name);
    return names;
}

const std::vector<test::KeySounds>& keySounds() {
    static const auto keys = test::bucklespringKeys(typedKeys());
    return keys;
}

std::vector<float> readSamples(const std::string& path) {
    const auto wave = test::readWave(path);
    std::vector<float> samples;
    const auto channels = static_cast<std::size_t>(wave.info.channels);
    for (std::size_t f = 0; f + channels <= wave.samples.size(); f += channels) {
        float sum = 0;
        for (std::size_t c = 0; c < channels; ++c) sum += wave.samples[f + c] / 32768.0f;
        samples.push_back(sum / static_cast<float>(channels));
    }
    return samples;
}

// The normalised cross-correlation of a and b laid over each other from
// a[intoA] and b[0], over a's rest, at the best shift within maxShift.
double ncc(const std::vector<float>& a, std::size_t intoA, const std::vector<float>& b, std::size_t maxShift,
           std::size_t length = SIZE_MAX) {
    double best = -1;
    for (std::ptrdiff_t shift = -static_cast<std::ptrdiff_t>(maxShift); shift <= static_cast<std::ptrdiff_t>(maxShift); ++shift) {
        const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(intoA) + shift;
        if (start < 0) continue;
        double ab = 0, aa = 0, bb = 0;
        for (std::size_t i = 0; i < length && static_cast<std::size_t>(start) + i < a.size() && i < b.size(); ++i) {
            const double x = a[static_cast<std::size_t>(start) + i], y = b[i];
            ab += x * y;
            aa += x * x;
            bb += y * y;
        }
        if (aa > 0 && bb > 0) best = std::max(best, ab / std::sqrt(aa * bb));
    }
    return best;
}

constexpr std::size_t frames(double ms) { return static_cast<std::size_t>(ms * test::kTypingRate / 1000); }

// Where a file of the scheme was cut from: which of the key's sounds, and
// how far before that sound's onset the file begins.
struct Found {
    const test::Played* take = nullptr;
    double leadMs = 0;
};

Found locate(const std::vector<float>& file, const test::Typing& typing, std::size_t key, bool down) {
    Found found;
    double best = -1;
    for (const auto& event : typing.played) {
        if (event.key != key || event.down != down) continue;
        const auto onset = frames(event.onsetMs);
        for (std::size_t lead = 0; lead <= frames(10) && lead <= onset; ++lead) {
            std::vector<float> head(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(std::min(file.size(), frames(30))));
            const double alike = ncc(typing.samples, onset - lead, head, 0);
            if (alike > best) {
                best = alike;
                found = {&event, 1000.0 * static_cast<double>(lead) / test::kTypingRate};
            }
        }
    }
    return found;
}

double nextOnsetMs(const test::Typing& typing, const test::Played& take) {
    double next = typing.lengthMs();
    for (const auto& event : typing.played)
        if (event.onsetMs > take.onsetMs) next = std::min(next, event.onsetMs);
    return next;
}

class SplitTest : public ::testing::Test {
public:
    void SetUp() override {
        if (keySounds().size() < 8) GTEST_SKIP() << "bucklespring-data is not installed (scripts/deps/packs.txt)";
        fs::create_directories(dir / "sound");
    }
    // A recording and its log written side by side.
    void write(const test::Typing& typing, const std::string& recording = "typing.wav", const std::string& log = "typing.keys") {
        test::writeRecording(dir / recording, typing.samples);
        test::writeFile(dir / log, typing.log);
    }
    test::Run split(const std::string& name, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"split", dir / "typing.wav", dir / "typing.keys", "--name", name,
                                          "--sound-dir", dir / "sound"};
        args.insert(args.end(), more.begin(), more.end());
        return runTool(args);
    }
    test::TempFolder dir;
};

// The figures are printed for the benchmarks' table; the time is not held to anything.
TEST_F(SplitTest, EveryKeyGetsItsOwnPressReleaseAndTakesCutAtItsOnsets) {
    struct Case {
        const char* what;
        int rounds;
        double latencyMs;
        unsigned seed;
        int channels;
        int format;
    };
    const Case cases[] = {
        {"a minute of mono WAV, the sounds late", 8, 17, 33, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"stereo FLAC, the sounds early", 5, -28, 7, 2, SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
    };
    const auto& keys = keySounds();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TypingPlan plan;
        plan.rounds = c.rounds;
        plan.latencyMs = c.latencyMs;
        plan.seed = c.seed;
        const auto typing = test::typeKeys(keys, plan);
        const std::string name = "Mine " + std::to_string(c.seed);
        test::writeRecording(dir / "typing.wav", typing.samples, c.format, c.channels);
        test::writeFile(dir / "typing.keys", typing.log);
        const auto started = std::chrono::steady_clock::now();
        const auto run = split(name, {"--progress"});
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        ASSERT_EQ(run.status, 0) << run.err;
        // The recording heard, then each key cut, before the report.
        const std::string total = std::to_string(keys.size() + 1);
        EXPECT_EQ(run.out.rfind("1/" + total + "\n2/" + total + "\n", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("\n" + total + "/" + total + "\nrecording: "), std::string::npos) << run.out;

        std::size_t ownPress = 0, ownRelease = 0, variants = 0;
        std::string misses;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::string base = dir / ("sound/" + name + "/keys/" + keys[k].name);
            if (fs::exists(base + "-2.wav")) ++variants;
            if (fs::exists(base + ".wav")) {
                const auto file = readSamples(base + ".wav");
                const auto found = locate(file, typing, k, true);
                const auto into = frames(found.leadMs);
                const double own = ncc(file, into, keys[k].press, frames(1));
                double other = -1;
                for (std::size_t o = 0; o < keys.size(); ++o)
                    if (o != k) other = std::max(other, ncc(file, into, keys[o].press, frames(3)));
                const double endMs = found.take->onsetMs - found.leadMs + 1000.0 * file.size() / test::kTypingRate;
                const double pastNext = endMs - nextOnsetMs(typing, *found.take);
                if (own >= 0.9 && own > other && found.leadMs <= 6.0 && pastNext <= 0.05) {
                    ++ownPress;
                } else {
                    char miss[160];
                    std::snprintf(miss, sizeof miss, " %s (%.3f, another key %.3f, from %.1f ms before its onset to %.1f ms past the next)",
                                  keys[k].name.c_str(), own, other, found.leadMs, pastNext);
                    misses += miss;
                }
            }
            if (fs::exists(base + "-up.wav")) {
                const auto file = readSamples(base + "-up.wav");
                const auto found = locate(file, typing, k, false);
                if (ncc(file, frames(found.leadMs), keys[k].release, frames(1)) >= 0.85) ++ownRelease;
            }
        }
        const double n = static_cast<double>(keys.size());
        std::printf("split figures (%s): %.1f s recording of %zu keys split in %.2f s; own press %.0f %%, "
                    "own release %.0f %%, a variant %.0f %%\n",
                    c.what, typing.lengthMs() / 1000, keys.size(), took.count(), 100 * ownPress / n,
                    100 * ownRelease / n, 100 * variants / n);
        if (!misses.empty()) std::printf("split presses not their own or badly cut:%s\n", misses.c_str());
        EXPECT_GE(ownPress, 0.95 * n) << run.out;
        EXPECT_GE(ownRelease, 0.90 * n) << run.out;
        EXPECT_GE(variants, 0.80 * n) << run.out;
        for (const char* file : {"letter", "space", "enter", "backspace", "bell"}) {
            EXPECT_TRUE(fs::exists(dir / ("sound/" + name + "/" + file + ".wav"))) << file;
            EXPECT_TRUE(fs::exists(dir / ("sound/" + name + "/" + file + "-up.wav"))) << file;
        }
        EXPECT_NE(run.out.find("bell.wav <- TAB"), std::string::npos) << run.out;
        // The constant part of the latency, found from the whole recording.
        double found = 0;
        char way[8] = "";
        const auto at = run.out.find("latency: the sounds come ");
        ASSERT_NE(at, std::string::npos) << run.out;
        ASSERT_EQ(std::sscanf(run.out.c_str() + at, "latency: the sounds come %lf ms %7s", &found, way), 2) << run.out;
        EXPECT_NEAR(std::string(way) == "before" ? -found : found, c.latencyMs, 1.0) << run.out;
    }
}

// Every file under the test's sound folder and config/, with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const char* top : {"sound", "config"})
        for (const auto& entry : fs::recursive_directory_iterator(root / top))
            files[fs::relative(entry.path(), root).string()] =
                entry.is_regular_file() ? test::readFile(entry.path().string()) : std::string("(folder)");
    return files;
}

TEST_F(SplitTest, RefusalsSayWhyAndLeaveTheSoundsAndSettingsAsTheyWere) {
    const auto keys = std::vector<test::KeySounds>(keySounds().begin(), keySounds().begin() + 4);
    test::TypingPlan plan;
    plan.rounds = 2;
    const auto typing = test::typeKeys(keys, plan);
    auto loud = plan;
    loud.scale = 20;
    auto silent = typing;
    std::fill(silent.samples.begin(), silent.samples.end(), 0.0f);
    const std::vector<float> second(test::kTypingRate, 0.001f);
    struct Case {
        const char* what;
        std::vector<float> recording;
        std::string log;
        std::string name;
        const char* says;
        std::string reason;
    };
    const std::string ok = typing.log;
    const Case cases[] = {
        {"a line that does not parse", typing.samples, ok + "2000 A pressed\n", "New", "typing.keys: line ", "key-log"},
        {"a key that is not one", typing.samples, "# log\n\n1600 A down\n1700 KEYPAD_X up\n", "New",
         "typing.keys: line 4: \"KEYPAD_X\" is not a key name", "key-log"},
        {"times out of order", typing.samples, "1600 A down\n1599.5 A up\n", "New",
         "typing.keys: line 2: 1599.5 ms comes before line 1's 1600 ms", "key-log"},
        {"a time past the end", typing.samples, "1600 A down\n999999 A up\n", "New",
         "typing.keys: line 2: 999999 ms is past the end of the recording", "key-log"},
        {"no key event", typing.samples, "# nothing typed\n\n", "New", "the key log holds no key press", "key-log"},
        {"no key sounds at the logged times", silent.samples, ok, "New", "no key sounds at the logged times", "recording"},
        {"clipping throughout", test::typeKeys(keys, loud).samples, ok, "New", "the microphone is too loud", "recording"},
        {"too short", second, "100 A down\n200 A up\n", "New", "a split needs at least 2 s", "recording"},
        {"a name that exists", typing.samples, ok, "Taken", "a scheme of that name exists", "exists Taken"},
        {"a name that is not allowed", typing.samples, ok, "...", "makes no scheme name", "usage"},
    };
    fs::create_directories(dir / "sound/Taken");
    test::writeFile(dir / "sound/Taken/letter.wav", "the user's own");
    fs::create_directories(dir / "config");
    test::writeFile(dir / "config/sound.ini", "[Sound]\nScheme=Taken\n");
    const auto before = snapshot(dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::writeRecording(dir / "typing.wav", c.recording);
        test::writeFile(dir / "typing.keys", c.log);
        const auto run = split(c.name, {"--reasons"});
        EXPECT_EQ(run.status, kExitRefused) << run.out;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("reason: " + c.reason + "\n"), std::string::npos) << run.err;
        EXPECT_EQ(snapshot(dir.path()), before);
    }
    // A recording that is no audio, and one not there.
    test::writeFile(dir / "typing.wav", "RIFF, but not really");
    EXPECT_NE(split("New", {"--reasons"}).err.find("reason: audio"), std::string::npos);
    fs::remove(dir / "typing.wav");
    EXPECT_NE(split("New", {"--reasons"}).err.find("reason: recording"), std::string::npos);
    EXPECT_EQ(snapshot(dir.path()), before);
}

// A key's takes: one that clips and one that is another key's sound (logged
// as this key) are left out, and the key's files are its own sound; a
// key held down, its presses repeated in the log, is one press.
TEST_F(SplitTest, TakesThatClipOrDisagreeAreLeftOutAndRepeatsAreOnePress) {
    const auto keys = std::vector<test::KeySounds>(keySounds().begin(), keySounds().begin() + 6);
    test::TypingPlan plan;
    plan.rounds = 5;
    plan.rolloverShare = 0;
    auto typing = test::typeKeys(keys, plan);
    // Key 0's second press played again, far too loud; key 1's third press logged as key 0's.
    std::vector<const test::Played*> presses[2];
    for (const auto& event : typing.played)
        if (event.down && event.key < 2) presses[event.key].push_back(&event);
    const auto& loud = *presses[0][1];
    const auto onset = frames(loud.onsetMs);
    for (std::size_t i = 0; i < keys[0].press.size() && onset + i < typing.samples.size(); ++i)
        typing.samples[onset + i] += 40 * keys[0].press[i];
    // The stray press and its release logged as key 0's, its presses repeated while it is held.
    const auto& stray = *presses[1][2];
    std::string log;
    std::istringstream lines(typing.log);
    bool held = false;
    for (std::string line; std::getline(lines, line);) {
        double ms = 0;
        char name[16] = "", state[8] = "";
        if (std::sscanf(line.c_str(), "%lf %15s %7s", &ms, name, state) == 3 && name == keys[1].name) {
            if (std::string(state) == "down" && std::fabs(ms - stray.loggedMs) < 0.01) {
                held = true;
                line = std::to_string(ms) + " " + keys[0].name + " down\n" + std::to_string(ms + 30) + " " +
                       keys[0].name + " down\n" + std::to_string(ms + 60) + " " + keys[0].name + " down";
            } else if (held && std::string(state) == "up") {
                held = false;
                line = std::to_string(ms) + " " + keys[0].name + " up";
            }
        }
        log += line + "\n";
    }
    typing.log = log;
    write(typing);
    const auto run = split("Mine");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("1 take clips: left out"), std::string::npos) << run.out;
    // Six keys typed five times, pressed and let go: the repeats are no events of their own.
    EXPECT_NE(run.out.find(" of 60 key events heard"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("unlike the key's others: left out"), std::string::npos) << run.out;
    const std::string base = dir / ("sound/Mine/keys/" + keys[0].name);
    std::size_t files = 0;
    for (const std::string suffix : {"", "-2", "-3", "-4", "-5", "-6"}) {
        if (!fs::exists(base + suffix + ".wav")) continue;
        ++files;
        const auto file = readSamples(base + suffix + ".wav");
        const auto found = locate(file, typing, 0, true);
        EXPECT_NE(found.take, &loud) << suffix;
        EXPECT_GT(ncc(file, frames(found.leadMs), keys[0].press, frames(1)),
                  ncc(file, frames(found.leadMs), keys[1].press, frames(3))) << suffix;
    }
    // Five takes, less the two left out.
    EXPECT_EQ(files, 4u) << run.out;
}

// One press with nothing after it for longer than a take: its file's end,
// after the sound has died away, is the room's steady noise, taken down.
TEST_F(SplitTest, TheRoomsSteadyNoiseIsTakenDown) {
    const auto& key = keySounds().front();
    test::Typing typing;
    std::mt19937 random(5);
    std::normal_distribution<float> noise(0.0f, std::pow(10.0f, -55.0f / 20));
    for (std::size_t i = 0; i < frames(3500); ++i) typing.samples.push_back(noise(random));
    for (std::size_t i = 0; i < key.press.size(); ++i) typing.samples[frames(1500) + i] += 0.5f * key.press[i];
    for (std::size_t i = 0; i < key.release.size(); ++i) typing.samples[frames(2500) + i] += 0.5f * key.release[i];
    typing.log = "1490 " + key.name + " down\n2490 " + key.name + " up\n";
    write(typing);
    const auto run = split("Quiet", {"--keep-level"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto press = readSamples(dir / ("sound/Quiet/keys/" + key.name + ".wav"));
    // Past the sound (it lasts 330 ms), before the fade at the take's end.
    ASSERT_GT(press.size(), frames(390)) << run.out;
    double power = 0;
    for (std::size_t i = frames(345); i < frames(390); ++i) power += press[i] * press[i] / frames(45);
    EXPECT_LT(10 * std::log10(power + 1e-20), -70.0) << run.out;
    EXPECT_NE(run.out.find("room noise: -55"), std::string::npos) << run.out;
}

// As import does: two recordings 20 dB apart give schemes of one level,
// unless the recording's own is kept.
TEST_F(SplitTest, RecordingsTwentyDecibelsApartComeOutAtOneLevelUnlessKept) {
    const auto keys = std::vector<test::KeySounds>(keySounds().begin(), keySounds().begin() + 6);
    std::map<std::string, double> level;
    for (const double scale : {0.5, 0.05})
        for (const bool kept : {false, true}) {
            test::TypingPlan plan;
            plan.rounds = 3;
            plan.scale = scale;
            write(test::typeKeys(keys, plan));
            const std::string name = std::string(scale > 0.1 ? "loud" : "soft") + (kept ? " kept" : "");
            const auto run = split(name, kept ? std::vector<std::string>{"--keep-level"} : std::vector<std::string>{});
            ASSERT_EQ(run.status, 0) << run.err;
            const auto letter = readSamples(dir / ("sound/" + name + "/letter.wav"));
            level[name] = pressLevelDbfs(letter, 1, test::kTypingRate);
        }
    EXPECT_NEAR(level["loud"], kSchemeLetterDbfs, 0.5);
    EXPECT_NEAR(level["soft"], kSchemeLetterDbfs, 0.5);
    EXPECT_NEAR(level["loud kept"] - level["soft kept"], 20.0, 1.0);
}

TEST_F(SplitTest, CommandLineFormsAndUsageErrors) {
    const auto help = runTool({"split", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("TIME KEY down|up"), std::string::npos) << help.out;
    EXPECT_NE(runTool({"--help"}).out.find("rondu-scheme split RECORDING KEYLOG --name NAME"), std::string::npos);
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"split", "a.wav", "a.keys"}, "split needs --name NAME"},
        {{"split", "a.wav", "--name", "X"}, "split takes RECORDING and KEYLOG"},
        {{"split", "a.wav", "a.keys", "--name", "X", "--force"}, "--force and --no-mouse belong to import"},
    };
    for (const auto& c : cases) {
        const auto run = runTool(c.args);
        EXPECT_EQ(run.status, kExitUsage);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

TEST(KeyLog, ReadsTheFormsPeopleAndProgramsWrite) {
    const auto events = readKeyLog("\xEF\xBB\xBF# Rondu's key log\r\n\r\n  # indented comment\n"
                                   "1000 a down\r\n1042.75\tA\tup\n  1100   space  down  \n1100 SPACE up",
                                   2000);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].key, 'A');
    EXPECT_TRUE(events[0].down);
    EXPECT_EQ(events[0].line, 4u);
    EXPECT_DOUBLE_EQ(events[1].ms, 1042.75);
    EXPECT_FALSE(events[1].down);
    EXPECT_EQ(events[2].key, platform::VK_SPACE);
    EXPECT_EQ(events[3].line, 7u);
}

TEST(KeyLog, RefusesALineThatDoesNotParseNamingIt) {
    for (const char* line : {"1.5.2 A down", "-5 A down", "1e3 A down", "10 A pressed", "10 A down more", "10 A",
                             "10. A down", ".5 A down", "1234567890123 A down", "10 A DOWN", "10,5 A down"}) {
        try {
            readKeyLog(std::string("5 B down\n") + line + "\n", 1e12);
            ADD_FAILURE() << line << " was read";
        } catch (const PackError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("line 2: ", 0), 0u) << e.what();
            EXPECT_EQ(e.reason(), schemes::reason::kKeyLog);
        }
    }
}

// The README's split example, run as written in a folder where its files
// are the typing of a few keys.
TEST_F(SplitTest, TheReadmesExampleMakesItsScheme) {
    std::ifstream readme(RONDU_README);
    std::vector<std::string> lines;
    for (std::string line; std::getline(readme, line);)
        if (line.rfind("    rondu-scheme split ", 0) == 0 && line.find("RECORDING") == std::string::npos)
            lines.push_back(line);  // an example, not the synopsis
    ASSERT_FALSE(lines.empty()) << "the README shows no rondu-scheme split line";
    const auto cwd = fs::current_path();
    fs::current_path(dir.path());
    for (const auto& line : lines) {
        // The line's words, a quoted one as one.
        std::vector<std::string> args;
        std::istringstream words(line.substr(line.find("split")));
        for (std::string word; words >> std::quoted(word);) args.push_back(word);
        ASSERT_GE(args.size(), 3u) << line;
        test::TypingPlan plan;
        plan.rounds = 3;
        write(test::typeKeys(keySounds(), plan), args[1], args[2]);
        const auto run = runTool(args);
        EXPECT_EQ(run.status, 0) << line << "\n" << run.err;
        const auto name = std::find(args.begin(), args.end(), "--name");
        ASSERT_NE(name, args.end()) << line;
        for (const char* file : {"letter.wav", "space.wav", "enter.wav", "backspace.wav", "bell.wav", "keys/A.wav"})
            EXPECT_TRUE(fs::exists(fs::path("sound") / name[1] / file)) << line << ": " << file;
    }
    fs::current_path(cwd);
}

}  // namespace
}  // namespace rondu::packs
