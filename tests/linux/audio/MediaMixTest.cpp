#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/MediaMix.h"

namespace rondu::audio {
namespace {

constexpr double kAmplitude = 16000;
constexpr std::uint32_t kRate = 48000;

PcmPtr sine(double hz, double seconds, std::uint32_t channels = 1) {
    auto pcm = std::make_shared<Pcm>();
    pcm->rate = kRate;
    pcm->channels = channels;
    for (std::size_t i = 0; i < static_cast<std::size_t>(seconds * kRate); ++i)
        for (std::uint32_t c = 0; c < channels; ++c)
            pcm->samples.push_back(static_cast<std::int16_t>(kAmplitude * std::sin(2 * M_PI * hz * i / kRate)));
    return pcm;
}

// Mixes in blocks of the given size, as the server asks for data.
std::vector<std::int16_t> render(std::vector<Voice>& voices, std::size_t frames, std::size_t block) {
    std::vector<std::int16_t> out(frames, 0);
    for (std::size_t at = 0; at < frames; at += block) {
        std::size_t n = std::min({block, frames - at, framesWanted(voices)});
        if (n == 0) break;
        mixVoices(voices, out.data() + at, n, 1);
    }
    return out;
}

int largestStep(const std::vector<std::int16_t>& x) {
    int largest = 0;
    for (std::size_t i = 1; i < x.size(); ++i) largest = std::max(largest, std::abs(x[i] - x[i - 1]));
    return largest;
}

// Both outputs keep their voices through these calls: a burst past the limit
// drops the oldest and no id is 0 or given twice, even across the voices of
// different streams of one output.
TEST(Voices, OneMoreThanTheLimitDropsTheOldestAndIdsStayUnique) {
    VoiceIds ids;
    std::vector<Voice> voices, other;
    std::vector<std::uint64_t> started;
    for (std::size_t i = 0; i <= kMaxVoices; ++i) started.push_back(addVoice(voices, sine(440, 0.01), ids).id);
    const std::uint64_t elsewhere = addVoice(other, sine(440, 0.01), ids).id;

    ASSERT_EQ(voices.size(), kMaxVoices);
    EXPECT_EQ(findVoice(voices, started.front()), nullptr) << "the oldest is dropped";
    for (std::size_t i = 1; i < started.size(); ++i) EXPECT_EQ(findVoice(voices, started[i])->id, started[i]);
    started.push_back(elsewhere);
    std::sort(started.begin(), started.end());
    EXPECT_NE(started.front(), 0u);
    EXPECT_EQ(std::adjacent_find(started.begin(), started.end()), started.end());
    EXPECT_EQ(findVoice(voices, elsewhere), nullptr);
}

TEST(MediaMix, AStoppedSoundFadesToSilenceWithinFiveMillisecondsWhateverTheBlockSize) {
    const int naturalStep = static_cast<int>(kAmplitude * 2 * M_PI * 200 / kRate) + 1;
    for (std::size_t block : {1u, 37u, 240u, 4096u}) {
        SCOPED_TRACE(block);
        std::vector<Voice> voices{{.id = 1, .pcm = sine(200, 1)}};
        auto before = render(voices, 1013, block);
        voices.front().fadeOut();
        auto after = render(voices, 480, block);
        EXPECT_TRUE(voices.empty());
        before.insert(before.end(), after.begin(), after.end());
        EXPECT_LE(largestStep(before), naturalStep + static_cast<int>(kAmplitude / 144) + 1);
        const std::size_t silentFrom = 1013 + kRate * 5 / 1000;
        for (std::size_t i = silentFrom; i < before.size(); ++i) ASSERT_EQ(before[i], 0) << i;
    }
}

// Overlapping key sounds: cutting the oldest voice leaves the others as they
// would be alone, and the cut one fades out as a lone voice does.
TEST(MediaMix, ACutVoiceFadesWhileTheOthersPlayOnUntouched) {
    std::vector<Voice> voices{{.id = 1, .pcm = sine(200, 1)}, {.id = 2, .pcm = sine(300, 1)}, {.id = 3, .pcm = sine(450, 1)}};
    std::vector<Voice> others{{.id = 2, .pcm = sine(300, 1)}, {.id = 3, .pcm = sine(450, 1)}};
    std::vector<Voice> cut{{.id = 1, .pcm = sine(200, 1)}};
    const std::size_t before = 1013, after = 960;
    render(voices, before, 240);
    render(others, before, 240);
    render(cut, before, 240);
    voices.front().fadeOut();
    cut.front().fadeOut();
    const auto mixed = render(voices, after, 240);
    const auto othersAlone = render(others, after, 240);
    const auto cutAlone = render(cut, after, 240);
    ASSERT_EQ(voices.size(), 2u);
    for (std::size_t i = 0; i < after; ++i) ASSERT_EQ(mixed[i], othersAlone[i] + cutAlone[i]) << i;
    for (std::size_t i = kRate * 5 / 1000; i < after; ++i) ASSERT_EQ(cutAlone[i], 0) << i;
}

TEST(MediaMix, VoicesAddUpAndSaturate) {
    auto loud = std::make_shared<Pcm>();
    loud->rate = kRate;
    loud->channels = 2;
    loud->samples = {30000, -30000, 30000, -30000, 100, -100};
    std::vector<Voice> voices{{.id = 1, .pcm = loud}, {.id = 2, .pcm = loud, .pos = 1}};
    std::vector<std::int16_t> out(6);
    ASSERT_EQ(framesWanted(voices), 3u);
    mixVoices(voices, out.data(), 3, 2);
    EXPECT_EQ(out, (std::vector<std::int16_t>{32767, -32768, 30100, -30100, 100, -100}));
    EXPECT_TRUE(voices.empty());
}

TEST(MediaMix, AVolumeChangeMidSoundRampsWithoutAClickAndHalfIsHalf) {
    std::vector<Voice> voices;
    voices.push_back(Voice{1, sine(200, 0.2)});
    Gain gain;
    std::vector<std::int16_t> out(kRate / 10);  // 100 ms
    const std::size_t half = out.size() / 2;
    mixVoices(voices, out.data(), half, 1, gain, kRate);
    gain.target = 0.5f;
    mixVoices(voices, out.data() + half, out.size() - half, 1, gain, kRate);
    EXPECT_EQ(gain.current, 0.5f);
    // A 200 Hz sine at 16000 moves at most about 420 between samples.
    EXPECT_LT(largestStep(out), 450);
    // Once the ramp is over, every sample is half the full mix.
    std::vector<Voice> full{Voice{2, sine(200, 0.2)}};
    std::vector<std::int16_t> reference(out.size());
    mixVoices(full, reference.data(), reference.size(), 1);
    for (std::size_t i = half + kRate * 6 / 1000; i < out.size(); ++i)  // 6 ms on
        ASSERT_NEAR(out[i], reference[i] / 2.0, 1.0) << "frame " << i;
}

// Above unit gain the limiter keeps every sample under full scale, rounding
// a loud tone's peaks down instead of flattening them, and leaves a quiet
// tone exactly twice as loud; a voice's own level goes through it too.
TEST(MediaMix, AboveUnitGainALoudMixIsLimitedAndAQuietOneIsSimplyLouder) {
    struct Case {
        const char* name;
        double amplitude;
        float volume, level;
        double expectedGain;  // output over input, in the settled part; 0: limited
    };
    const Case cases[] = {
        {"-12 dBFS at 200 %", 32767 * 0.2512, 2.0f, 1.0f, 2.0},
        {"full scale at 200 %", 32767, 2.0f, 1.0f, 0},
        {"full scale, a louder voice at 100 %", 32767, 1.0f, 1.41f, 0},
        {"two loud voices at 150 %", 24000, 1.5f, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto loud = [&] {
            auto pcm = std::make_shared<Pcm>();
            pcm->rate = kRate;
            pcm->channels = 1;
            for (std::size_t i = 0; i < kRate / 5; ++i)
                pcm->samples.push_back(static_cast<std::int16_t>(std::lround(std::min(32767.0, c.amplitude * std::sin(2 * M_PI * 440 * i / kRate)))));
            return pcm;
        }();
        std::vector<Voice> voices{{.id = 1, .pcm = loud, .level = c.level}};
        if (std::string(c.name).starts_with("two")) voices.push_back({.id = 2, .pcm = loud});
        Gain gain{c.volume, c.volume};
        std::vector<std::int16_t> out(loud->frames());
        for (std::size_t at = 0; at < out.size(); at += 441) mixVoices(voices, out.data() + at, std::min<std::size_t>(441, out.size() - at), 1, gain, kRate);
        int peak = 0, atFullScale = 0;
        for (std::int16_t s : out) {
            peak = std::max(peak, std::abs(int(s)));
            atFullScale += std::abs(int(s)) >= 32767;
        }
        EXPECT_LE(peak, 32767 * 0.97);
        EXPECT_EQ(atFullScale, 0);
        if (c.expectedGain > 0) {
            for (std::size_t i = kRate / 100; i < out.size(); ++i)
                ASSERT_NEAR(out[i], loud->samples[i] * c.expectedGain, 1.5) << "frame " << i;
        } else {
            EXPECT_GT(peak, 32767 * 0.9) << "limited, not merely lowered";
            EXPECT_LT(largestStep(out), 32767 * 2 * M_PI * 440 / kRate * 1.5) << "no flat tops, no jumps";
        }
    }
}

// Placing a sound: each side of the result is its source channel (a mono
// sound's only one) times that side's gain; the near side is untouched, so a
// centred sound is the sound itself.
TEST(MediaMix, APlacedSoundIsLouderOnItsSideAndATwoChannelOneIsBalancedNotMixed) {
    struct Case {
        const char* name;
        std::uint32_t channels;
        float pan;
        double left, right;  // gains
    };
    const Case cases[] = {
        {"mono, centre", 1, 0.0f, 1, 1},
        {"mono, left edge of the keys", 1, -0.8f, 1, 0.2},
        {"mono, right edge of the keys", 1, 0.8f, 0.2, 1},
        {"mono, hard right", 1, 1.0f, 0, 1},
        {"mono, beyond hard left", 1, -3.0f, 1, 0},
        {"stereo, centre", 2, 0.0f, 1, 1},
        {"stereo, left", 2, -0.5f, 1, 0.5},
        {"stereo, right", 2, 0.8f, 0.2, 1},
    };
    // A two-channel source has a different tone on each side, so a channel
    // that leaked into the other would show.
    auto stereoSource = std::make_shared<Pcm>(*sine(200, 0.05, 2));
    const PcmPtr other = sine(330, 0.05);
    for (std::size_t f = 0; f < other->frames(); ++f) stereoSource->samples[2 * f + 1] = other->samples[f];
    const PcmPtr monoSource = sine(200, 0.05);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PcmPtr source = c.channels == 1 ? monoSource : PcmPtr(stereoSource);
        const PcmPtr placed = placeSound(source, c.pan);
        ASSERT_EQ(placed->channels, 2u);
        EXPECT_EQ(placed->rate, kRate);
        ASSERT_EQ(placed->frames(), source->frames());
        for (std::size_t f = 0; f < source->frames(); ++f) {
            const double fromLeft = source->samples[f * c.channels];
            const double fromRight = source->samples[f * c.channels + c.channels - 1];
            const std::int16_t left = placed->samples[2 * f], right = placed->samples[2 * f + 1];
            // Unity is exact; any other gain within rounding.
            if (c.left == 1) {
                ASSERT_EQ(left, fromLeft) << f;
            }
            if (c.right == 1) {
                ASSERT_EQ(right, fromRight) << f;
            }
            ASSERT_NEAR(left, fromLeft * c.left, 1.0) << f;
            ASSERT_NEAR(right, fromRight * c.right, 1.0) << f;
        }
    }
}

TEST(MediaMix, PlacingFullScaleSamplesNeitherWrapsNorTouchesOtherLayouts) {
    auto extremes = std::make_shared<Pcm>(Pcm{kRate, 1, {-32768, 32767, -1, 1}});
    EXPECT_EQ(placeSound(extremes, 0.0f)->samples,
              (std::vector<std::int16_t>{-32768, -32768, 32767, 32767, -1, -1, 1, 1}));
    EXPECT_EQ(placeSound(extremes, 0.5f)->samples,
              (std::vector<std::int16_t>{-16384, -32768, 16384, 32767, 0, -1, 1, 1}));
    // Surround files are left as they are: the key positions are a line.
    auto surround = std::make_shared<Pcm>(Pcm{kRate, 6, std::vector<std::int16_t>(12, 100)});
    EXPECT_EQ(placeSound(surround, -0.8f), surround);
}

// Streams of 48 kHz mono unless named; "busy N" has N frames left.
StreamLoad idle(std::uint64_t lastUse = 0) { return {kRate, 1, true, 0, lastUse}; }
StreamLoad busy(std::size_t framesLeft, std::uint64_t lastUse = 0) { return {kRate, 1, false, framesLeft, lastUse}; }
StreamLoad stereo(StreamLoad load) { return load.channelCount = 2, load; }

struct StreamCase {
    const char* name;
    std::vector<StreamLoad> streams;
    StreamPick expected;
};

TEST(MediaMix, ANewSoundTakesAFreeStreamElseOpensOneElseTheOneDoneSoonest) {
    const std::vector<StreamLoad> eightBusy{busy(9, 5),         busy(9, 6),         stereo(busy(9, 2)),
                                            stereo(busy(9, 7)), stereo(busy(9, 8)), stereo(busy(9, 9)),
                                            stereo(busy(1, 1)), stereo(busy(9, 3))};
    const StreamCase cases[] = {
        {"none yet: open", {}, {-1, -1, -1}},
        {"an idle one of the format", {busy(50), idle(), idle()}, {1, -1, -1}},
        {"idle but another format", {stereo(idle())}, {-1, -1, -1}},
        {"all busy, room for more: open, else the soonest done", {busy(50), busy(20)}, {-1, -1, 1}},
        {"three of the format busy: the soonest done", {busy(50), busy(20), busy(70)}, {1, -1, -1}},
        {"eight open: close the least recently used first", eightBusy, {-1, 6, 0}},
        {"the least recently used is the fallback: no fallback", {busy(9, 4), busy(1, 1), stereo(busy(9, 2)),
          stereo(busy(9, 3)), stereo(busy(9, 5)), stereo(busy(9, 6)), stereo(busy(9, 7)), stereo(busy(9, 8))}, {-1, 1, -1}},
    };
    for (const StreamCase& c : cases) {
        const StreamPick got = chooseStream(c.streams, kRate, 1);
        EXPECT_EQ(got.take, c.expected.take) << c.name;
        EXPECT_EQ(got.close, c.expected.close) << c.name;
        EXPECT_EQ(got.ifOpenFails, c.expected.ifOpenFails) << c.name;
    }
}

}  // namespace
}  // namespace rondu::audio
