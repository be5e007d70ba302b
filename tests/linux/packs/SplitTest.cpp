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
#include <map>
#include <sstream>

#include "files/TempFolder.h"
#include "packs/KeyLog.h"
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
    for (const short s : wave.samples) samples.push_back(s / 32768.0f);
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

TEST_F(SplitTest, EveryKeyGetsItsOwnPressReleaseAndTakesCutAtItsOnsets) {
    test::TypingPlan plan;
    plan.rounds = 6;
    const auto& keys = keySounds();
    const auto typing = test::typeKeys(keys, plan);
    write(typing);
    const auto started = std::chrono::steady_clock::now();
    const auto run = split("Mine");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(run.status, 0) << run.err;

    std::size_t ownPress = 0, ownRelease = 0, variants = 0;
    std::string misses;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string base = dir / ("sound/Mine/keys/" + keys[k].name);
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
            const bool cutWell = found.leadMs <= 6.0 && endMs <= nextOnsetMs(typing, *found.take) + 0.05;
            if (own >= 0.9 && own > other && cutWell)
                ++ownPress;
            else
                misses += " " + keys[k].name + "(" + std::to_string(own) + " vs " + std::to_string(other) +
                          ", lead " + std::to_string(found.leadMs) + " ms, " + (cutWell ? "" : "ends " + std::to_string(endMs - nextOnsetMs(typing, *found.take)) + " ms after the next onset") + ")";
        }
        if (fs::exists(base + "-up.wav")) {
            const auto file = readSamples(base + "-up.wav");
            const auto found = locate(file, typing, k, false);
            if (ncc(file, frames(found.leadMs), keys[k].release, frames(1)) >= 0.85) ++ownRelease;
        }
    }
    const double n = static_cast<double>(keys.size());
    std::printf("split figures: %.1f s recording of %zu keys split in %.2f s; own press %.0f %%, own release %.0f %%, "
                "a variant %.0f %%\n",
                typing.lengthMs() / 1000, keys.size(), took.count(), 100 * ownPress / n, 100 * ownRelease / n,
                100 * variants / n);
    EXPECT_GE(ownPress, 0.95 * n) << "presses not their own or badly cut:" << misses << "\n" << run.out;
    EXPECT_GE(ownRelease, 0.90 * n) << run.out;
    EXPECT_GE(variants, 0.80 * n) << run.out;
    for (const char* file : {"letter", "space", "enter", "backspace", "bell"}) {
        EXPECT_TRUE(fs::exists(dir / ("sound/Mine/" + std::string(file) + ".wav"))) << file;
        EXPECT_TRUE(fs::exists(dir / ("sound/Mine/" + std::string(file) + "-up.wav"))) << file;
    }
    EXPECT_NE(run.out.find("bell.wav <- TAB"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace rondu::packs
