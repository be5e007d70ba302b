// The files the build makes for the runtime folder: the bundled schemes'
// waves and the program icon, read back at the byte level, and the schemes
// heard by measure.
#include "KeySoundMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t le(const Bytes& b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | b.at(at + i);
    return value;
}

std::uint32_t be32(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b.at(at)} << 24) | (b.at(at + 1) << 16) | (b.at(at + 2) << 8) | b.at(at + 3);
}

std::vector<std::string> schemes() {
    std::vector<std::string> names;
    std::istringstream in(RONDU_TEST_SCHEMES);
    for (std::string name; std::getline(in, name, '|');) names.push_back(name);
    return names;
}

struct Wave {
    std::uint32_t format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
    double milliseconds() const { return rate ? 1000.0 * samples.size() / rate : 0; }
};

// Walks the RIFF chunks as a strict reader would: a size that runs past the
// end of the file fails the test rather than being trusted.
Wave parseWave(const Bytes& b) {
    Wave wave;
    EXPECT_GE(b.size(), 44u);
    if (b.size() < 12) return wave;
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
    EXPECT_EQ(le(b, 4, 4), b.size() - 8);
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const std::uint32_t size = le(b, at + 4, 4);
        EXPECT_LE(at + 8 + size, b.size()) << "chunk " << id;
        if (at + 8 + size > b.size()) break;
        if (id == "fmt ") {
            wave.format = le(b, at + 8, 2);
            wave.channels = le(b, at + 10, 2);
            wave.rate = le(b, at + 12, 4);
            wave.bits = le(b, at + 22, 2);
        } else if (id == "data") {
            for (std::size_t i = 0; i + 1 < size; i += 2)
                wave.samples.push_back(static_cast<std::int16_t>(le(b, at + 8 + i, 2)));
        }
        at += 8 + size + (size & 1);
    }
    return wave;
}

std::string schemeFolder(const std::string& scheme) { return std::string(RONDU_TEST_RUNTIME_DIR) + "/sound/" + scheme; }

std::string wavePath(const std::string& scheme, const std::string& sound) {
    return schemeFolder(scheme) + "/" + sound + ".wav";
}

keysound::Figures measured(const std::string& scheme, const std::string& sound) {
    return keysound::measure(keysound::readWave(wavePath(scheme, sound)));
}

// Every wave of the scheme's folder, per-key ones under keys/ included, by
// its path in the folder without ".wav" ("letter-2", "keys/A"), sorted.
std::vector<std::string> soundsOf(const std::string& scheme) {
    std::vector<std::string> names;
    const fs::path folder = schemeFolder(scheme);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".wav")
            names.push_back(fs::relative(entry.path(), folder).replace_extension().generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(BundledSchemes, ShortCleanWaves) {
    const std::vector<std::string> names = schemes();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "IncrediMail") << "the default scheme comes first";
    for (const std::string& scheme : names) {
        double letterMs = 0, bellMs = 0;
        for (const std::string& sound : soundsOf(scheme)) {
            const std::string path = wavePath(scheme, sound);
            SCOPED_TRACE(path);
            const Wave wave = parseWave(load(path));
            EXPECT_EQ(std::tie(wave.format, wave.channels, wave.bits),
                      std::make_tuple(std::uint32_t{1}, std::uint32_t{1}, std::uint32_t{16}));
            EXPECT_TRUE(wave.rate == 44100 || wave.rate == 48000) << wave.rate;
            ASSERT_FALSE(wave.samples.empty());
            EXPECT_GE(wave.milliseconds(), 30);
            EXPECT_LE(wave.milliseconds(), 250);

            int peak = 0;
            for (std::int16_t s : wave.samples) peak = std::max(peak, std::abs(int{s}));
            EXPECT_LE(peak, 23197) << "louder than -3 dBFS";
            EXPECT_GE(peak, 8231) << "quieter than -12 dBFS";
            // Starting or ending away from zero is heard as a click.
            EXPECT_LE(std::abs(int{wave.samples.front()}), 32);
            EXPECT_LE(std::abs(int{wave.samples.back()}), 32);

            if (sound == "letter") letterMs = wave.milliseconds();
            if (sound == "bell") bellMs = wave.milliseconds();
        }
        EXPECT_GT(bellMs, letterMs) << scheme << ": the bell rings on after a letter";
    }
}

// The default keeps to the five key files, so a new user hears one sound per
// press and nothing on release; the others show what a scheme can hold.
// Every scheme clicks with the mouse, press and release.
TEST(BundledSchemes, TheDefaultHasFiveFilesTheOthersReleasesAndVariants) {
    const std::vector<std::string> five = {"backspace", "bell", "enter", "letter", "space"};
    for (const std::string& scheme : schemes()) {
        SCOPED_TRACE(scheme);
        const std::vector<std::string> sounds = soundsOf(scheme);
        const auto has = [&](const std::string& sound) {
            return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
        };
        for (const std::string& sound : five) EXPECT_TRUE(has(sound)) << sound;
        EXPECT_TRUE(has("mouse") && has("mouse-up"));
        if (scheme == "IncrediMail") {
            const std::vector<std::string> all = {"backspace", "bell", "enter", "letter", "mouse", "mouse-up", "space"};
            EXPECT_EQ(sounds, all);
            continue;
        }
        for (const char* release : {"letter-up", "space-up", "enter-up", "backspace-up"}) EXPECT_TRUE(has(release)) << release;
        ASSERT_TRUE(has("letter-2") && has("letter-3")) << "fewer than three letter sounds";
        const auto bytes = [&](const char* sound) { return load(wavePath(scheme, sound)); };
        EXPECT_NE(bytes("letter-2"), bytes("letter"));
        EXPECT_NE(bytes("letter-3"), bytes("letter-2"));
    }
}

// By the measure recorded key presses pass (tools/KeySoundMeasure.h): every
// press, variants included, is a tap, not a tone.
TEST(BundledSchemes, PressesSoundLikeRecordedKeys) {
    for (const std::string& scheme : schemes()) {
        for (const std::string& sound : soundsOf(scheme)) {
            if (keysound::roleOf(sound) != keysound::Role::Press) continue;
            const keysound::Figures f = measured(scheme, sound);
            EXPECT_TRUE(f.likeAKey()) << scheme << "/" << sound << ": flatness " << f.flatness << " (at least "
                                      << keysound::kMinFlatness << "), strongest bin " << f.peakOverMedianDb
                                      << " dB over the median (at most " << keysound::kMaxPeakOverMedianDb << ")";
        }
    }
}

// Space, Enter and Backspace are bigger keys than a letter: each sounds
// lower and longer than every letter variant.
TEST(BundledSchemes, BigKeysSoundLowerAndLongerThanLetters) {
    for (const std::string& scheme : schemes()) {
        double letterHz = 1e9, letterMs = 0;
        for (const std::string& sound : soundsOf(scheme)) {
            if (sound.rfind("letter", 0) != 0 || keysound::roleOf(sound) != keysound::Role::Press) continue;
            const keysound::Figures f = measured(scheme, sound);
            letterHz = std::min(letterHz, f.centroidHz);
            letterMs = std::max(letterMs, f.lengthMs);
        }
        for (const char* big : {"space", "enter", "backspace"}) {
            const keysound::Figures f = measured(scheme, big);
            EXPECT_LT(f.centroidHz, letterHz) << scheme << "/" << big;
            EXPECT_GT(f.lengthMs, letterMs) << scheme << "/" << big;
        }
    }
}

// A mouse button is a smaller switch than a key: its click is over within
// tens of milliseconds and softer than a letter, by its loudest sample and
// by its energy, and its release is softer and shorter still.
TEST(BundledSchemes, MouseClicksAreShortAndSofterThanKeys) {
    constexpr double kMaxClickMs = 30;
    struct Case {
        const char* sound;
        const char* louderAndLonger;
    };
    for (const std::string& scheme : schemes()) {
        for (const Case& c : {Case{"mouse", "letter"}, Case{"mouse-up", "mouse"}}) {
            SCOPED_TRACE(scheme + "/" + c.sound + " against " + c.louderAndLonger);
            const keysound::Figures click = measured(scheme, c.sound), other = measured(scheme, c.louderAndLonger);
            EXPECT_LE(click.lengthMs, kMaxClickMs);
            EXPECT_LT(click.lengthMs, other.lengthMs);
            EXPECT_LT(click.peakDb, other.peakDb);
            EXPECT_LT(click.energyDb, other.energyDb);
        }
    }
}

TEST(ProgramIcon, PngsHaveTheirSizes) {
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (std::uint32_t pixels : {16u, 32u, 48u, 64u, 128u}) {
        const std::string path = std::string(RONDU_TEST_ICON_DIR) + "/rondu-" + std::to_string(pixels) + ".png";
        SCOPED_TRACE(path);
        const Bytes b = load(path);
        ASSERT_GE(b.size(), 33u);
        EXPECT_EQ(Bytes(b.begin(), b.begin() + 8), signature);
        EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 16), "IHDR");
        EXPECT_EQ(be32(b, 16), pixels);
        EXPECT_EQ(be32(b, 20), pixels);
        EXPECT_EQ(b[24], 8);  // bits per channel
        EXPECT_EQ(b[25], 6);  // RGBA: the background shows through
    }
}

TEST(ProgramIcon, IcoHoldsFourFormsWithMasks) {
    const Bytes b = load(RONDU_TEST_ICON_DIR "/rondu.ico");
    ASSERT_GE(b.size(), 6u + 4 * 16);
    EXPECT_EQ(le(b, 0, 2), 0u);
    EXPECT_EQ(le(b, 2, 2), 1u);  // an icon, not a cursor
    ASSERT_EQ(le(b, 4, 2), 4u);

    std::set<std::tuple<std::uint32_t, std::uint32_t>> forms;
    for (std::size_t entry = 6; entry < 6 + 4 * 16; entry += 16) {
        const std::uint32_t size = b[entry];
        const std::uint32_t bits = le(b, entry + 6, 2);
        const std::uint32_t bytes = le(b, entry + 8, 4);
        const std::uint32_t offset = le(b, entry + 12, 4);
        SCOPED_TRACE(testing::Message() << size << " pixels, " << bits << " bits");
        forms.emplace(size, bits);
        EXPECT_EQ(b[entry + 1], size);
        EXPECT_EQ(b[entry + 2], bits == 4 ? 16 : 0);  // colour count
        ASSERT_LE(std::uint64_t{offset} + bytes, b.size());

        // The bitmap: header, palette, colour rows, then the 1-bit mask rows.
        EXPECT_EQ(le(b, offset, 4), 40u);
        EXPECT_EQ(le(b, offset + 4, 4), size);
        EXPECT_EQ(le(b, offset + 8, 4), 2 * size);
        EXPECT_EQ(le(b, offset + 14, 2), bits);
        const std::uint32_t colourRow = (size * bits + 31) / 32 * 4;
        const std::uint32_t maskRow = (size + 31) / 32 * 4;
        EXPECT_EQ(bytes, 40 + 4 * (1u << bits) + (colourRow + maskRow) * size);
    }
    const std::set<std::tuple<std::uint32_t, std::uint32_t>> expected = {{16, 4}, {16, 8}, {32, 4}, {32, 8}};
    EXPECT_EQ(forms, expected);
}

}  // namespace
