// The decoder of rondu-scheme.exe against libsndfile's on the same files:
// the WAV encodings, Ogg Vorbis, FLAC, MP3 and Opus give the same rate,
// channels and sound; bytes of no codec it reads are refused naming the file,
// and so are the damaged Ogg Vorbis streams the fuzzer found (a leak among
// them shows in the sanitized run of this suite).
#include <gtest/gtest.h>

#include <cmath>

#include "files/TempFolder.h"
#include "packs/DamagedVorbis.h"
#include "packs/PackFixtures.h"
#include "packs/PackMap.h"
#include "packs/PortableDecoder.h"
#include "packs/linux/SndfileDecoder.h"

namespace rondu::packs {
namespace {

TEST(PortableDecoder, ReadsWhatLibsndfileReads) {
    struct Case {
        const char* label;
        int format;
        int channels;
        double tolerance;  // per sample, of full scale
        int rate = 44100;
    };
    const Case cases[] = {
        {"wav_u8", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 1e-6},
        {"wav_16_stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 1e-6},
        {"wav_24", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 1e-6},
        {"wav_32", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1, 1e-6},
        {"wav_float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 1e-6},
        {"wavex_16", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 2, 1e-6},
        {"ogg_vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 0.02},
        // The same libraries as libsndfile's, called the way it calls them.
        {"flac_16", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 1e-6},
        {"flac_24_stereo", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 2, 1e-6},
        {"mp3_stereo", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2, 1e-6},
        {"opus_stereo", SF_FORMAT_OGG | SF_FORMAT_OPUS, 2, 1e-6, 48000},
    };
    test::TempFolder dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto path = dir / c.label;
        test::writeTones(path, c.format, c.rate, c.channels, {{0, 20}, {700, 100, 0.7}});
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

TEST(PortableDecoder, RefusesWhatHoldsNoSoundNamingTheFile) {
    const std::pair<std::string, std::string> cases[] = {
        {"a.mp3", "ID3\x03\x00 rest"},
        {"b.mp3", "whatever"},
        {"c.bin", "\xFF\xFB\x90\x00 frame"},
        {"d.flac", "fLaC...."},
        {"e.opus", "OggS\x02 OpusHead"},
        {"f.ogg", "OggS\x02 vorbis"},
        {"g.wav", "RIFF\x04\x00\x00\x00WAVE"},
        {"h.raw", "plain text"},
    };
    for (const auto& [name, bytes] : cases) {
        try {
            PortableDecoder().decode(bytes, name, 10);
            ADD_FAILURE() << name << " accepted";
        } catch (const PackError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(name + ": ", 0), 0u) << e.what();
        }
    }
}

TEST(PortableDecoder, RefusesDamagedVorbisSetUpsWithinItsMemory) {
    for (const auto& [label, bytes, refusal] : test::damagedVorbisStreams()) {
        SCOPED_TRACE(label);
        try {
            PortableDecoder().decode(bytes, "k.ogg", 10);
            ADD_FAILURE() << "accepted";
        } catch (const PackError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("k.ogg: ", 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(refusal), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace rondu::packs
