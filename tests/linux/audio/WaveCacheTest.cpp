#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "AudioFixtures.h"
#include "audio/MediaCommandParse.h"
#include "audio/WaveCache.h"

namespace rondu::audio {
namespace {

using test::audio::Tone;
using test::audio::writeTone;

int peak(const Pcm& pcm) {
    int largest = 0;
    for (auto s : pcm.samples) largest = std::max(largest, std::abs(static_cast<int>(s)));
    return largest;
}

TEST(WaveCache, DecodesOnceUntilTheFileChanges) {
    test::audio::TempDir dir;
    auto file = dir.path() / "letter.wav";
    writeTone(file, {.seconds = 0.1});
    WaveCache cache;
    WaveLoad first = cache.load(file.string());
    ASSERT_EQ(first.error, 0u);
    EXPECT_EQ(first.pcm->frames(), 4800u);
    EXPECT_EQ(cache.load(file.string()).pcm, first.pcm);
    EXPECT_EQ(cache.decodes(), 1u);

    writeTone(file, {.seconds = 0.2});
    WaveLoad changed = cache.load(file.string());
    EXPECT_EQ(cache.decodes(), 2u);
    EXPECT_EQ(changed.pcm->frames(), 9600u);

    // A file that does not decode is remembered as such too.
    std::ofstream(dir.path() / "text.wav") << "not a wave file";
    EXPECT_EQ(cache.load((dir.path() / "text.wav").string()).error, mci::kInvalidFile);
    EXPECT_EQ(cache.load((dir.path() / "text.wav").string()).error, mci::kInvalidFile);
    EXPECT_EQ(cache.decodes(), 3u);
}

TEST(WaveCache, DropsTheLeastRecentlyUsedOverItsBudget) {
    test::audio::TempDir dir;
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) writeTone(dir.path() / name, {.seconds = 0.1});
    auto path = [&](const char* name) { return (dir.path() / name).string(); };
    WaveCache cache(25000);  // room for two files of 9600 bytes
    cache.load(path("a.wav"));
    cache.load(path("b.wav"));
    cache.load(path("a.wav"));
    cache.load(path("c.wav"));
    EXPECT_LE(cache.bytes(), 25000u);
    EXPECT_EQ(cache.decodes(), 3u);
    cache.load(path("a.wav"));
    EXPECT_EQ(cache.decodes(), 3u) << "a was used last before c came";
    cache.load(path("b.wav"));
    EXPECT_EQ(cache.decodes(), 4u) << "b was the least recently used";
}

TEST(WaveCache, ReadsFloatAndIntegerFilesAtTheirOwnLoudness) {
    test::audio::TempDir dir;
    for (int subtype : {SF_FORMAT_FLOAT, SF_FORMAT_DOUBLE, SF_FORMAT_PCM_U8, SF_FORMAT_PCM_32}) {
        SCOPED_TRACE(subtype);
        auto file = dir.path() / ("tone" + std::to_string(subtype) + ".wav");
        writeTone(file, {.seconds = 0.1, .amplitude = 0.5, .format = SF_FORMAT_WAV | subtype});
        WaveLoad loaded = decodeWave(file.string());
        ASSERT_EQ(loaded.error, 0u);
        EXPECT_NEAR(peak(*loaded.pcm), 16384, 600);
    }
}

TEST(WaveCache, CutsHugeFilesAndRefusesWhatIsNoPlainFile) {
    test::audio::TempDir dir;
    auto longFile = dir.path() / "long.wav";
    writeTone(longFile, {.seconds = 3, .rate = 8000});
    EXPECT_EQ(decodeWave(longFile.string(), 1.0).pcm->frames(), 8000u);

    auto fifo = dir.path() / "fifo.wav";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    WaveCache cache;
    EXPECT_EQ(cache.load(fifo.string()).error, mci::kInvalidFile);  // and does not hang
    EXPECT_EQ(decodeWave(fifo.string()).error, mci::kInvalidFile);
    EXPECT_EQ(cache.load(dir.path().string()).error, mci::kInvalidFile);
    EXPECT_EQ(cache.load((dir.path() / "missing.wav").string()).error, mci::kFileNotFound);
    EXPECT_EQ(cache.load((dir.path() / "missing" / "x.wav").string()).error, mci::kFileNotFound);
}

}  // namespace
}  // namespace rondu::audio
