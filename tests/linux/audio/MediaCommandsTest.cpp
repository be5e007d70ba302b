// The media commands against a real PulseAudio server: what the sink's
// monitor hears is checked, tone by tone.
#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <thread>

#include "AudioFixtures.h"
#include "tests/audio/MediaCommandCases.h"
#include "audio/MediaCommandParse.h"
#include "audio/MediaCommands.h"
#include "audio/linux/PulseOutput.h"

namespace rondu::audio {
namespace {

using namespace test::audio;
namespace fs = std::filesystem;

std::string openCommand(const fs::path& file, const char* alias = "MyWav") {
    std::string path = file.string();
    if (path.find(' ') != std::string::npos) path = '"' + path + '"';
    return "open " + path + " type WAVEAudio alias " + alias;
}

TEST(MediaCommands, ResultsFollowTheAliasAndTheFile) {
    if (!std::getenv("RONDU_SINK_MONITOR")) GTEST_SKIP() << "plays need a sound server: run under scripts/desktop-session";
    TempDir dir;
    test::audio::writeCaseFiles(dir.path());
    MediaCommands media{std::make_unique<audio::linux_::PulseOutput>()};
    // The server connection is made in the background: plays return "not
    // ready" until it is up.
    ASSERT_EQ(media.send("open \"" + (dir.path() / "My Scheme" / "letter.wav").string() + "\" alias warm"), 0u);
    for (int i = 0; i < 100 && media.send("play warm") != 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(media.send("close warm"), 0u);
    for (const auto& step : test::audio::mediaCommandCases(dir.path()))
        EXPECT_EQ(media.send(step.command), step.result) << step.command;
    // A relative path is the working folder's, as on Windows.
    const fs::path relative = fs::relative(dir.path() / "My Scheme" / "letter.wav");
    EXPECT_EQ(media.send("open \"" + relative.string() + "\" alias rel"), 0u);
}

// The output as the media commands drive it: every start and stop, in order.
class RecordingOutput : public Output {
public:
    explicit RecordingOutput(std::vector<std::string>& log) : log_(log) {}
    std::uint64_t start(PcmPtr, float) override {
        log_.push_back("start " + std::to_string(++last_));
        return last_;
    }
    void stop(std::uint64_t id) override {
        if (id) log_.push_back("stop " + std::to_string(id));
    }
    void setVolume(float) override {}
    void setDevice(const std::string&) override {}
    std::vector<OutputDevice> devices() override { return {}; }

private:
    std::vector<std::string>& log_;
    std::uint64_t last_ = 0;
};

// An extended scheme's voices: each alias is a sound of its own, played
// beside the others; reopening an alias stops its old sound and no other.
TEST(MediaCommands, DistinctAliasesPlayTogetherAndClosingOneStopsOnlyItsSound) {
    TempDir dir;
    writeTone(dir.path() / "key.wav", {.hz = 300, .seconds = 0.1});
    const std::string file = (dir.path() / "key.wav").string();
    std::vector<std::string> log;
    MediaCommands media{std::make_unique<RecordingOutput>(log)};
    for (int voice = 1; voice <= 8; ++voice) {
        const std::string alias = "Key" + std::to_string(voice);
        EXPECT_EQ(media.send(openCommand(file, alias.c_str())), 0u);
        EXPECT_EQ(media.send("play " + alias), 0u);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"start 1", "start 2", "start 3", "start 4", "start 5", "start 6",
                                             "start 7", "start 8"}));
    log.clear();
    media.send("close Key1");
    media.send(openCommand(file, "Key1"));
    media.send("play Key1");
    EXPECT_EQ(log, (std::vector<std::string>{"stop 1", "start 9"}));
}

// What the output is given to play, sound by sound.
class KeepingOutput : public Output {
public:
    explicit KeepingOutput(std::vector<PcmPtr>& started) : started_(started) {}
    std::uint64_t start(PcmPtr pcm, float) override {
        started_.push_back(std::move(pcm));
        return started_.size();
    }
    void stop(std::uint64_t) override {}
    void setVolume(float) override {}
    void setDevice(const std::string&) override {}
    std::vector<OutputDevice> devices() override { return {}; }

private:
    std::vector<PcmPtr>& started_;
};

double sideRms(const Pcm& pcm, std::size_t side) {
    double sum = 0;
    for (std::size_t f = 0; f < pcm.frames(); ++f) sum += std::pow(pcm.samples[f * 2 + side], 2);
    return std::sqrt(sum / static_cast<double>(pcm.frames()));
}

// setaudio places the opened sound for its plays; an alias opened again
// starts centred, as the file is, and the file's decoded samples are never
// changed for the next one who opens it.
TEST(MediaCommands, SetAudioPlacesTheSoundOfItsAliasUntilItIsClosed) {
    TempDir dir;
    writeTone(dir.path() / "key.wav", {.hz = 300, .seconds = 0.1});
    const std::string file = (dir.path() / "key.wav").string();
    std::vector<PcmPtr> started;
    MediaCommands media{std::make_unique<KeepingOutput>(started)};
    EXPECT_EQ(media.send("setaudio Key1 pan to -80"), mci::kInvalidDeviceName);
    ASSERT_EQ(media.send(openCommand(file, "Key1")), 0u);
    ASSERT_EQ(media.send("play Key1"), 0u);
    ASSERT_EQ(media.send("setaudio Key1 pan to -80"), 0u);
    ASSERT_EQ(media.send("play Key1"), 0u);
    EXPECT_EQ(media.send("setaudio Key1 pan to 200"), mci::kOutOfRange);
    ASSERT_EQ(media.send("play Key1"), 0u) << "a refused place keeps the last one";
    ASSERT_EQ(media.send("setaudio key1 pan to 80"), 0u);
    ASSERT_EQ(media.send("play Key1"), 0u);
    media.send("close Key1");
    media.send(openCommand(file, "Key1"));
    media.send("play Key1");
    ASSERT_EQ(started.size(), 5u);
    EXPECT_EQ(started[0]->channels, 1u) << "without setaudio the file plays as it is";
    EXPECT_EQ(started[4], started[0]) << "reopened: centred again, the decoded file untouched";
    for (std::size_t i : {1u, 2u, 3u}) ASSERT_EQ(started[i]->channels, 2u) << i;
    EXPECT_GT(sideRms(*started[1], 0), 4 * sideRms(*started[1], 1));
    EXPECT_EQ(started[2], started[1]);
    EXPECT_GT(sideRms(*started[3], 1), 4 * sideRms(*started[3], 0));
}

// Playback: one recorder on the session's null sink for the whole suite.
class Heard : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* monitor = std::getenv("RONDU_SINK_MONITOR");
        if (!monitor) return;
        recorder_ = std::make_unique<Recorder>("", monitor);
        // The monitor delivers its first blocks late; sounds played before
        // it runs steadily would be missed.
        if (recorder_->ok()) recorder_->waitFor(msToFrames(2500));
    }
    static void TearDownTestSuite() { recorder_.reset(); }

    void SetUp() override {
        if (!std::getenv("RONDU_SINK_MONITOR"))
            GTEST_SKIP() << "no sound server: run under scripts/desktop-session";
        ASSERT_TRUE(recorder_->ok()) << recorder_->error();
    }

    static std::size_t now() { return recorder_->frames(); }

    // Recorded frames [from + beginMs, from + endMs), waiting for them.
    static std::vector<std::int16_t> heard(std::size_t from, double beginMs, double endMs) {
        EXPECT_TRUE(recorder_->waitFor(from + msToFrames(endMs)));
        return recorder_->slice(from + msToFrames(beginMs), from + msToFrames(endMs));
    }

    static void waitForSilence() {
        for (int i = 0; i < 200; ++i) {
            std::size_t from = now();
            if (rms(heard(from, 0, 30)) < 0.002) return;
        }
        ADD_FAILURE() << "the sink never went quiet";
    }

    void play(const fs::path& file) {
        media_.send("close MyWav");
        media_.send(openCommand(file));
        media_.send("play MyWav");
    }

    MediaCommands media_{std::make_unique<audio::linux_::PulseOutput>()};
    TempDir dir_;
    static inline std::unique_ptr<Recorder> recorder_;
};

// Louder at hz than at any of the other candidates, by a wide margin.
void expectTone(const std::vector<std::int16_t>& samples, double hz, const std::vector<double>& others) {
    const double wanted = power(samples, hz);
    EXPECT_GT(wanted, 0.001) << hz << " Hz not heard; rms " << rms(samples);
    for (double other : others)
        if (other != hz) {
            EXPECT_LT(power(samples, other) * 20, wanted) << other << " Hz heard beside " << hz;
        }
}

TEST_F(Heard, EveryWaveFlavourPlaysItsTone) {
    struct Flavour {
        const char* name;
        int rate, channels, subtype;
        double hz;
    };
    const Flavour flavours[] = {
        {"u8 mono 8k", 8000, 1, SF_FORMAT_PCM_U8, 350},
        {"u8 stereo 11k", 11025, 2, SF_FORMAT_PCM_U8, 450},
        {"16 mono 44k", 44100, 1, SF_FORMAT_PCM_16, 570},
        {"16 stereo 48k", 48000, 2, SF_FORMAT_PCM_16, 690},
        {"24 stereo 96k", 96000, 2, SF_FORMAT_PCM_24, 810},
        {"32 mono 22k", 22050, 1, SF_FORMAT_PCM_32, 930},
        {"float mono 48k", 48000, 1, SF_FORMAT_FLOAT, 1050},
        {"float stereo 44k", 44100, 2, SF_FORMAT_FLOAT, 1170},
        {"MS ADPCM mono 22k", 22050, 1, SF_FORMAT_MS_ADPCM, 1290},
        {"IMA ADPCM stereo 44k", 44100, 2, SF_FORMAT_IMA_ADPCM, 1410},
        {"mu-law mono 8k", 8000, 1, SF_FORMAT_ULAW, 1530},
        {"A-law mono 16k", 16000, 1, SF_FORMAT_ALAW, 1650},
    };
    std::vector<double> all;
    for (const auto& f : flavours) all.push_back(f.hz);
    for (const auto& f : flavours) {
        SCOPED_TRACE(f.name);
        auto file = dir_.path() / (std::string(f.name) + ".wav");
        writeTone(file, {.hz = f.hz, .seconds = 0.4, .rate = f.rate, .channels = f.channels,
                         .format = SF_FORMAT_WAV | f.subtype});
        waitForSilence();
        std::size_t from = now();
        play(file);
        expectTone(heard(from, 100, 300), f.hz, all);
    }
}

TEST_F(Heard, BadFilesAreSilentAndTheNextSoundPlays) {
    const fs::path good = dir_.path() / "good.wav";
    writeTone(good, {.hz = 700, .seconds = 0.3});
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir_.path() / name, std::ios::binary) << bytes;
        return dir_.path() / name;
    };
    std::string noise(4096, '\0');
    std::mt19937 random(7);
    for (char& c : noise) c = static_cast<char>(random());
    std::string riff = "RIFF" + std::string("\x24\x00\x00\x80", 4) + "WAVEfmt " + std::string("\x10\0\0\0\1\0\1\0", 8) +
                       std::string("\x80\xbb\0\0\0\x77\1\0\2\0\x10\0", 12) + "data" +
                       std::string("\xf0\xff\xff\x7f", 4) + std::string(200, '\0');
    fs::create_directory(dir_.path() / "folder.wav");
    ASSERT_EQ(::mkfifo((dir_.path() / "fifo.wav").c_str(), 0600), 0);
    std::string truncated;
    {
        writeTone(dir_.path() / "whole.wav", {.seconds = 0.1});
        std::ifstream in(dir_.path() / "whole.wav", std::ios::binary);
        truncated.assign(30, '\0');
        in.read(truncated.data(), 30);
    }
    const fs::path bad[] = {
        dir_.path() / "missing.wav",
        write("empty.wav", ""),
        write("truncated.wav", truncated),
        write("text.wav", "[sound]\nthis is text\n"),
        write("noise.wav", noise),
        dir_.path() / "folder.wav",
        dir_.path() / "fifo.wav",
        write("claims2GB.wav", riff),
    };
    for (const auto& file : bad) {
        SCOPED_TRACE(file.filename().string());
        waitForSilence();
        std::size_t from = now();
        media_.send("close MyWav");
        media_.send(openCommand(file));
        media_.send("play MyWav");
        EXPECT_LT(rms(heard(from, 0, 300)), 0.002);
        from = now();
        play(good);
        expectTone(heard(from, 100, 250), 700, {350, 1400});
    }
}

TEST_F(Heard, CloseStopsAtOnceWithoutAClick) {
    const fs::path file = dir_.path() / "long.wav";
    const double amplitude = 0.5;
    writeTone(file, {.hz = 200, .seconds = 3, .amplitude = amplitude});
    waitForSilence();
    std::size_t from = now();
    play(file);
    auto playing = heard(from, 100, 300);
    ASSERT_GT(power(playing, 200), 0.01);
    std::size_t closed = now();
    media_.send("close MyWav");
    EXPECT_LT(rms(heard(closed, 50, 300)), 0.002);
    // A 200 Hz sine moves at most 2.6% of its amplitude between samples; a
    // hard cut jumps by up to the whole amplitude.
    auto aroundClose = heard(closed - msToFrames(50), 0, 150);
    EXPECT_GT(rms(aroundClose), 0.1) << "the window misses the end of the sound";
    EXPECT_LT(largestStep(aroundClose), 0.1 * amplitude * 32768);
}

// Whether the cut clicks is checked on the mix itself: a new stream makes the
// server rewind the sink, which splices the monitor's recording.
TEST_F(Heard, TheNextSoundCutsThePreviousOne) {
    const fs::path low = dir_.path() / "low.wav";
    const fs::path high = dir_.path() / "high.wav";
    writeTone(low, {.hz = 200, .seconds = 3, .amplitude = 0.5});
    writeTone(high, {.hz = 300, .seconds = 0.4, .amplitude = 0.3});
    waitForSilence();
    std::size_t from = now();
    play(low);
    ASSERT_GT(power(heard(from, 100, 300), 200), 0.01);
    std::size_t cut = now();
    play(high);
    auto after = heard(cut, 100, 300);
    expectTone(after, 300, {200});
    media_.send("close MyWav");
}

TEST_F(Heard, SoundsOnTwoAliasesAreHeardTogetherAndClosingOneLeavesTheOther) {
    const fs::path low = dir_.path() / "low.wav";
    const fs::path high = dir_.path() / "high.wav";
    writeTone(low, {.hz = 200, .seconds = 3, .amplitude = 0.3});
    writeTone(high, {.hz = 300, .seconds = 3, .amplitude = 0.3});
    waitForSilence();
    std::size_t from = now();
    media_.send(openCommand(low, "Key1"));
    media_.send("play Key1");
    media_.send(openCommand(high, "Key2"));
    media_.send("play Key2");
    const auto both = heard(from, 100, 300);
    EXPECT_GT(power(both, 200), 0.001);
    EXPECT_GT(power(both, 300), 0.001);
    EXPECT_LT(power(both, 200), 4 * power(both, 300));
    EXPECT_LT(power(both, 300), 4 * power(both, 200));
    const std::size_t cut = now();
    media_.send("close Key1");
    expectTone(heard(cut, 100, 300), 300, {200});
    media_.send("close Key2");
}

TEST_F(Heard, HalfTheVolumeIsSixDecibelsDownAtTheSink) {
    const fs::path file = dir_.path() / "steady.wav";
    writeTone(file, {.hz = 500, .seconds = 0.5, .amplitude = 0.5});
    double level[2] = {};
    const int percents[2] = {100, 50};
    for (int i = 0; i < 2; ++i) {
        media_.setVolume(percents[i]);
        waitForSilence();
        const std::size_t from = now();
        play(file);
        level[i] = rms(heard(from, 150, 400));
    }
    media_.setVolume(100);
    ASSERT_GT(level[0], 0.05) << "the tone was not heard";
    EXPECT_NEAR(20 * std::log10(level[1] / level[0]), -6.02, 1.0);
}

}  // namespace
}  // namespace rondu::audio
