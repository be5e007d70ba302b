// The portable RIFF reader (what Windows decodes with) against libsndfile
// (what Linux decodes with) on the same files: the same samples, and the
// same refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "AudioFixtures.h"
#include "audio/MediaCommandParse.h"
#include "audio/RiffWave.h"

namespace rondu::audio {
namespace {

using test::audio::TempDir;
using test::audio::writeTone;

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RiffWave, DecodesAsLibsndfileDoes) {
    struct Flavour {
        const char* name;
        int rate, channels, format;
    };
    const Flavour flavours[] = {
        {"u8 mono", 8000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_U8},
        {"16 stereo", 48000, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"24 mono", 96000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_24},
        {"32 stereo", 22050, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_32},
        {"float mono", 44100, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
        {"double stereo", 44100, 2, SF_FORMAT_WAV | SF_FORMAT_DOUBLE},
        {"extensible 16 6 channels", 48000, 6, SF_FORMAT_WAVEX | SF_FORMAT_PCM_16},
        {"extensible float stereo", 48000, 2, SF_FORMAT_WAVEX | SF_FORMAT_FLOAT},
    };
    TempDir dir;
    for (const auto& f : flavours) {
        SCOPED_TRACE(f.name);
        const auto file = dir.path() / (std::string(f.name) + ".wav");
        writeTone(file, {.hz = 1000, .seconds = 0.05, .amplitude = 0.9, .rate = f.rate, .channels = f.channels,
                         .format = f.format});
        const WaveLoad expected = decodeWave(file.string());
        const WaveLoad got = decodeRiffWave(bytesOf(file));
        ASSERT_EQ(expected.error, 0u);
        ASSERT_EQ(got.error, 0u);
        EXPECT_EQ(got.pcm->rate, expected.pcm->rate);
        EXPECT_EQ(got.pcm->channels, expected.pcm->channels);
        ASSERT_EQ(got.pcm->samples.size(), expected.pcm->samples.size());
        int worst = 0;
        for (std::size_t i = 0; i < got.pcm->samples.size(); ++i)
            worst = std::max(worst, std::abs(got.pcm->samples[i] - expected.pcm->samples[i]));
        EXPECT_LE(worst, 1) << "rounding may differ by one step, nothing more";
    }
}

TEST(RiffWave, RefusesOrCutsWhatIsBroken) {
    TempDir dir;
    writeTone(dir.path() / "tone.wav", {.seconds = 0.1});
    const std::string whole = bytesOf(dir.path() / "tone.wav");  // 44-byte header, 4800 frames
    writeTone(dir.path() / "adpcm.wav", {.seconds = 0.1, .format = SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM});
    std::string claims2GB = whole;
    claims2GB.replace(40, 4, std::string("\xf0\xff\xff\x7f", 4));
    std::string dataFirst = whole.substr(0, 12) + whole.substr(36) + whole.substr(12, 24);
    std::string oddChunk = whole.substr(0, 36) + "LIST" + std::string("\x03\0\0\0", 4) + "abc" + '\0' + whole.substr(36);
    std::string noChannels = whole;
    noChannels[22] = '\0';

    struct Case {
        const char* name;
        std::string bytes;
        std::uint32_t error;
        std::size_t frames;
    };
    const Case cases[] = {
        {"empty", "", mci::kInvalidFile, 0},
        {"text", "[sound]\nthis is text\n", mci::kInvalidFile, 0},
        {"header only", whole.substr(0, 44), mci::kInvalidFile, 0},
        {"truncated in the data", whole.substr(0, 44 + 1000 + 1), 0, 500},
        {"claims 2 GB", claims2GB, 0, 4800},
        {"data before fmt", dataFirst, mci::kInvalidFile, 0},
        {"odd chunk padded", oddChunk, 0, 4800},
        {"no channels", noChannels, mci::kInvalidFile, 0},
        {"IMA ADPCM", bytesOf(dir.path() / "adpcm.wav"), mci::kInvalidFile, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WaveLoad got = decodeRiffWave(c.bytes);
        EXPECT_EQ(got.error, c.error);
        EXPECT_EQ(got.pcm ? got.pcm->frames() : 0u, c.frames);
    }
    EXPECT_EQ(decodeRiffWave(whole, 0.05).pcm->frames(), 2400u) << "cut at maxSeconds";
}

}  // namespace
}  // namespace rondu::audio
