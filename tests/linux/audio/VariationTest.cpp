#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/Resample.h"
#include "audio/Variation.h"

namespace rondu::audio {
namespace {

constexpr std::uint32_t kRate = 48000;

PcmPtr tone(double hz, double seconds, double amplitude = 16000) {
    auto pcm = std::make_shared<Pcm>();
    pcm->rate = kRate;
    pcm->channels = 1;
    for (std::size_t i = 0; i < static_cast<std::size_t>(seconds * kRate); ++i)
        pcm->samples.push_back(static_cast<std::int16_t>(amplitude * std::sin(2 * M_PI * hz * i / kRate)));
    return pcm;
}

// The tone's frequency by its upward zero crossings, away from the ends.
double frequency(const Pcm& pcm) {
    std::vector<double> crossings;
    for (std::size_t i = 200; i + 200 < pcm.frames(); ++i)
        if (pcm.samples[i] < 0 && pcm.samples[i + 1] >= 0)
            crossings.push_back(i + static_cast<double>(-pcm.samples[i]) / (pcm.samples[i + 1] - pcm.samples[i]));
    if (crossings.size() < 2) return 0;
    return (crossings.size() - 1) * kRate / (crossings.back() - crossings.front());
}

double rms(const Pcm& pcm, std::size_t from = 0) {
    double sum = 0;
    for (std::size_t i = from; i < pcm.samples.size(); ++i) sum += double(pcm.samples[i]) * pcm.samples[i];
    return std::sqrt(sum / double(pcm.samples.size() - from));
}

TEST(Resample, AToneMovesByTheSemitonesAskedAndKeepsItsLevel) {
    for (double semitones : {-1.0, -0.3, 0.5, 1.0}) {
        SCOPED_TRACE(semitones);
        const double speed = std::exp2(semitones / 12);
        const PcmPtr original = tone(1000, 0.2);
        const PcmPtr moved = resampled(original, speed);
        EXPECT_NEAR(12 * std::log2(frequency(*moved) / 1000), semitones, 0.07) << "within the 1/256 step";
        const double taken = std::round(speed * 256) / 256;
        EXPECT_NEAR(frequency(*moved), 1000 * taken, 0.5);
        EXPECT_NEAR(double(moved->frames()), original->frames() / taken, 1.0);
        EXPECT_NEAR(20 * std::log10(rms(*moved, 400) / rms(*original, 400)), 0.0, 0.1);
    }
    const PcmPtr same = tone(1000, 0.01);
    EXPECT_EQ(resampled(same, 1.0), same);
}

// Read faster, a tone just under Nyquist would fold back into the band as a
// tone no key makes; band-limited, it is taken out instead.
TEST(Resample, AToneAboveTheNewNyquistIsRemovedNotFoldedBack) {
    const PcmPtr high = tone(23000, 0.2);
    const PcmPtr moved = resampled(high, std::exp2(1.0 / 12));
    EXPECT_LT(20 * std::log10(rms(*moved, 400) / rms(*high, 400)), -50.0);
}

TEST(Variation, NoneGivesTheSoundAsItIsAndFullStaysWithinASemitoneAndThreeDecibels) {
    const PcmPtr sound = tone(1000, 0.1);
    Variation variation(7);
    for (int i = 0; i < 5; ++i) {
        const VariedSound same = variation.vary(sound);
        EXPECT_EQ(same.pcm, sound);
        EXPECT_EQ(same.level, 1.0f);
    }
    variation.set(100);
    double lowest = 1e9, highest = 0, quietest = 1e9, loudest = -1e9;
    for (int i = 0; i < 200; ++i) {
        const VariedSound varied = variation.vary(sound);
        const double speed = double(sound->frames()) / double(varied.pcm->frames());
        const double semitones = 12 * std::log2(speed);
        const double decibels = 20 * std::log10(varied.level);
        lowest = std::min(lowest, semitones);
        highest = std::max(highest, semitones);
        quietest = std::min(quietest, decibels);
        loudest = std::max(loudest, decibels);
    }
    EXPECT_GE(lowest, -1.07) << "a semitone, give or take the resampler's 1/256 step";
    EXPECT_LE(highest, 1.07);
    EXPECT_LT(lowest, -0.5) << "draws reach both sides";
    EXPECT_GT(highest, 0.5);
    EXPECT_GE(quietest, -3.0001);
    EXPECT_LE(loudest, 3.0001);
    EXPECT_LT(quietest, -1.5);
    EXPECT_GT(loudest, 1.5);
}

}  // namespace
}  // namespace rondu::audio
