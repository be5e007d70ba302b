// The decoder of rondu-scheme.exe against libsndfile's on the same files:
// the WAV encodings and Ogg Vorbis give the same rate, channels and sound;
// MP3, FLAC and Opus are refused naming the file and asking for a copy.
#include <gtest/gtest.h>

#include <cmath>

#include "files/TempFolder.h"
#include "packs/PackFixtures.h"
#include "packs/PackMap.h"
#include "packs/PortableDecoder.h"
#include "packs/linux/SndfileDecoder.h"

namespace rondu::packs {
namespace {

TEST(PortableDecoder, ReadsWhatLibsndfileReadsInWavAndOggVorbis) {
    struct Case {
        const char* label;
        int format;
        int channels;
        double tolerance;  // per sample, of full scale
    };
    const Case cases[] = {
        {"wav_u8", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 1e-6},
        {"wav_16_stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 1e-6},
        {"wav_24", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 1e-6},
        {"wav_32", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1, 1e-6},
        {"wav_float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 1e-6},
        {"wavex_16", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 2, 1e-6},
        {"ogg_vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 0.02},
    };
    test::TempFolder dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto path = dir / c.label;
        test::writeTones(path, c.format, 44100, c.channels, {{0, 20}, {700, 100, 0.7}});
        const auto bytes = test::readFile(path);
        const auto mine = PortableDecoder().decode(bytes, c.label, 10);
        const auto theirs = SndfileDecoder().decode(bytes, c.label, 10);
        EXPECT_EQ(mine.rate, theirs.rate);
        EXPECT_EQ(mine.channels, theirs.channels);
        // Two Vorbis decoders may end a stream a block apart.
        const std::size_t common = std::min(mine.samples.size(), theirs.samples.size());
        EXPECT_NEAR(static_cast<double>(mine.samples.size()), static_cast<double>(theirs.samples.size()),
                    c.tolerance > 1e-3 ? 4096 : 0);
        double worst = 0;
        for (std::size_t i = 0; i < common; ++i)
            worst = std::max(worst, static_cast<double>(std::fabs(mine.samples[i] - theirs.samples[i])));
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST(PortableDecoder, AsksForAWavOrVorbisCopyOfOtherCodecs) {
    const std::pair<std::string, std::string> cases[] = {
        {"a.mp3", "ID3\x03\x00 rest"},
        {"b.mp3", "whatever"},
        {"c.bin", "\xFF\xFB\x90\x00 frame"},
        {"d.flac", "fLaC...."},
        {"e.opus", "OggS\x02 OpusHead"},
        {"f.raw", "plain text"},
    };
    const std::string wanted[] = {
        "a.mp3: MP3 is not read by rondu-scheme.exe; convert it to WAV or Ogg Vorbis",
        "b.mp3: MP3 is not read", "c.bin: MP3 is not read",
        "d.flac: FLAC is not read by rondu-scheme.exe; convert it to WAV or Ogg Vorbis",
        "e.opus: Ogg Opus is not read by rondu-scheme.exe; convert it to WAV or Ogg Vorbis",
        "f.raw: not audio that rondu-scheme.exe reads (WAV or Ogg Vorbis)",
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        try {
            PortableDecoder().decode(cases[i].second, cases[i].first, 10);
            ADD_FAILURE() << cases[i].first << " accepted";
        } catch (const PackError& e) {
            EXPECT_NE(std::string(e.what()).find(wanted[i]), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace rondu::packs
