// The measure the bundled schemes are held to: it must tell a tap from a
// tone wherever the sound starts in its file, or the schemes' test would
// pass whatever they hold.
#include "KeySoundMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

enum class Body { Tone, Noise };

// A 60 ms sound that dies away in 8 ms, after `silentMs` of silence.
keysound::Wave decaying(Body body, double silentMs) {
    keysound::Wave wave;
    wave.rate = kRate;
    wave.samples.assign(static_cast<std::size_t>(silentMs * kRate / 1000), 0.0);
    std::uint32_t state = 12345;
    for (int i = 0; i < kRate * 60 / 1000; ++i) {
        state = state * 1664525u + 1013904223u;
        const double noise = static_cast<double>(state >> 8) / (1u << 23) - 1;
        const double value = body == Body::Tone ? std::sin(2 * kPi * 1900 * i / kRate) : noise;
        wave.samples.push_back(0.5 * value * std::exp(-i * 1000.0 / kRate / 8));
    }
    return wave;
}

TEST(KeySoundMeasure, TellsATapFromAToneWhereverItStarts) {
    struct Case {
        Body body;
        double silentMs;
        bool likeAKey;
    };
    for (const Case& c : {Case{Body::Noise, 0, true}, Case{Body::Noise, 120, true}, Case{Body::Tone, 0, false},
                          Case{Body::Tone, 120, false}}) {
        SCOPED_TRACE(std::string(c.body == Body::Tone ? "tone" : "noise") + " after " + std::to_string(c.silentMs) + " ms");
        const keysound::Figures f = keysound::measure(decaying(c.body, c.silentMs));
        EXPECT_EQ(f.likeAKey(), c.likeAKey) << f.flatness << ", " << f.peakOverMedianDb << " dB";
        EXPECT_NEAR(f.lengthMs, 8 * std::log(100.0), 3) << "from the onset to -40 dB";
        if (c.body == Body::Tone) {
            EXPECT_NEAR(f.centroidHz, 1900, 100);
        }
    }
}

TEST(KeySoundMeasure, SilenceIsNoKey) {
    keysound::Wave silent;
    silent.rate = kRate;
    silent.samples.assign(kRate / 10, 0.0);
    EXPECT_FALSE(keysound::measure(silent).likeAKey());
}

TEST(KeySoundMeasure, RoleByFileName) {
    using keysound::Role;
    struct Case {
        const char* stem;
        Role role;
        bool mouse;
    };
    const Case cases[] = {
        {"letter", Role::Press, false},      {"letter-3", Role::Press, false},   {"space", Role::Press, false},
        {"letter-up", Role::Release, false}, {"letter-up-2", Role::Release, false},
        {"1e-1", Role::Press, false},        {"1e-0", Role::Release, false},  // bucklespring: scan code, 1 down, 0 up
        {"bell", Role::Bell, false},         {"bell-up", Role::Bell, false},
        {"mouse", Role::Press, true},        {"mouse-up", Role::Release, true},  {"mouse-2", Role::Press, true},
        {"LBUTTON", Role::Press, true},      {"MBUTTON-up", Role::Release, true}, {"RBUTTON-3", Role::Press, true},
        {"M", Role::Press, false},           {"MENU", Role::Press, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keysound::roleOf(c.stem), c.role) << c.stem;
        EXPECT_EQ(keysound::ofTheMouse(c.stem), c.mouse) << c.stem;
    }
}

// Half the amplitude is 6 dB less by the loudest sample and by the energy;
// the energy of a decaying tone is the integral of its square.
TEST(KeySoundMeasure, LoudnessFollowsTheAmplitude) {
    const keysound::Figures full = keysound::measure(decaying(Body::Tone, 0));
    keysound::Wave half = decaying(Body::Tone, 0);
    for (double& s : half.samples) s /= 2;
    const keysound::Figures quieter = keysound::measure(half);
    // Its first crest comes a little into the decay, a little under 0.5.
    EXPECT_NEAR(full.peakDb, 20 * std::log10(0.5), 0.3);
    // 0.5² / 2 (a sine's mean square) times 8 ms / 2 (the envelope's square decays twice as fast).
    EXPECT_NEAR(full.energyDb, 10 * std::log10(0.25 / 2 * 0.004), 0.3);
    EXPECT_NEAR(full.peakDb - quieter.peakDb, 6.02, 0.05);
    EXPECT_NEAR(full.energyDb - quieter.energyDb, 6.02, 0.05);
}

}  // namespace
