// The player on PipeWire's pulse server, most current desktops' sound
// server, in a private PipeWire session (pipewire-test.sh starts it and
// names its server and null sink's monitor): sounds heard whole, on the
// small graph period the player asks for there, no stream running dry while
// fast presses cut each other, and the stream corked once they are over, so
// the graph rests with the program; and a recording there dated on its own
// clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "AudioFixtures.h"
#include "PrivateServer.h"
#include "ServerClients.h"
#include "audio/MediaCommands.h"
#include "audio/linux/PulseCapture.h"
#include "audio/linux/PulseOutput.h"

namespace rondu::audio {
namespace {

using namespace test::audio;
using Clock = std::chrono::steady_clock;

constexpr double kHz = 700;
// Not a whole number of graph periods, as a key sound's length is not: the
// server then reports the stream running out inside the sound's last period.
constexpr double kToneSeconds = 0.2917;
constexpr double kAmplitude = 0.5;
// A graph period of more than this (256/48000 is pipewire-pulse's own floor)
// means the server did not take the player's request for a small one.
constexpr double kLongestPeriodSeconds = 0.003;
// A 10 ms stretch of the tone below this share of its level is a hole.
constexpr double kHoleShare = 0.5;

struct SinkInput {
    bool corked = false;
    std::optional<double> periodSeconds;  // node.latency, "frames/rate"
};

// The player's streams as pactl lists them (by their media name).
std::vector<SinkInput> playersInputs() {
    std::istringstream lines(test::pactl("list sink-inputs").value_or(""));
    std::vector<SinkInput> found;
    std::optional<SinkInput> current;
    bool ours = false;
    const std::string ourName = std::string("media.name = \"") + linux_::kStreamName + '"';
    constexpr std::string_view kNodeLatency = "node.latency = \"";
    const auto keep = [&] {
        if (current && ours) found.push_back(*current);
    };
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Sink Input #", 0) == 0) {
            keep();
            current = SinkInput{};
            ours = false;
            continue;
        }
        if (!current) continue;
        if (line.find(ourName) != std::string::npos) ours = true;
        if (line.find("Corked: yes") != std::string::npos) current->corked = true;
        if (auto at = line.find(kNodeLatency); at != std::string::npos) {
            double frames = 0, rate = 0;
            char slash = 0;
            std::istringstream value(line.substr(at + kNodeLatency.size()));
            if (value >> frames >> slash >> rate && slash == '/' && rate > 0) current->periodSeconds = frames / rate;
        }
    }
    keep();
    return found;
}

class OnPipeWire : public ::testing::Test {
protected:
    void SetUp() override {
        const char* server = std::getenv("RONDU_PW_SERVER");
        const char* monitor = std::getenv("RONDU_PW_MONITOR");
        if (!server || !monitor) GTEST_SKIP() << "needs a PipeWire session: run through pipewire-test.sh";
        server_.emplace("PULSE_SERVER", server);
        writeTone(dir_.path() / "key.wav", {.hz = kHz, .seconds = kToneSeconds, .amplitude = kAmplitude});
        recorder_ = std::make_unique<Recorder>(server, monitor);
        ASSERT_TRUE(recorder_->ok()) << recorder_->error();
        recorder_->waitFor(msToFrames(2500));  // a monitor's first blocks come late
        media_ = std::make_unique<MediaCommands>(std::make_unique<linux_::PulseOutput>());
    }

    void play() {
        media_->send("close Key");
        media_->send("open " + (dir_.path() / "key.wav").string() + " alias Key");
        media_->send("play Key");
    }

    // The first frame at or after from where the tone is heard, within 300 ms.
    std::optional<std::size_t> onsetAfter(std::size_t from) const {
        const std::size_t end = from + msToFrames(300);
        if (!recorder_->waitFor(end)) return std::nullopt;
        const std::vector<std::int16_t> heard = recorder_->slice(from, end);
        const auto loud = std::find_if(heard.begin(), heard.end(),
                                       [](std::int16_t s) { return std::abs(s) > kAmplitude * 32768 * 0.1; });
        if (loud == heard.end()) return std::nullopt;
        return from + static_cast<std::size_t>(loud - heard.begin());
    }

    // The 10 ms stretches of the tone, past its ramps, that fall below kHoleShare of its level.
    int holesFrom(std::size_t onset) const {
        const double level = kAmplitude / std::sqrt(2.0);  // a sine's RMS, of full scale as rms() gives it
        int holes = 0;
        const std::size_t stretch = msToFrames(10);
        for (std::size_t at = onset + stretch; at + stretch <= onset + msToFrames(kToneSeconds * 1000) - stretch; at += stretch)
            if (rms(recorder_->slice(at, at + stretch)) < kHoleShare * level) ++holes;
        return holes;
    }

    // Plays until the tone is heard (the player's connection and the
    // server's name come in the background): where it began, or none.
    std::optional<std::size_t> firstHeard() {
        std::optional<std::size_t> onset;
        for (auto until = Clock::now() + std::chrono::seconds(15); !onset && Clock::now() < until;) {
            const std::size_t from = recorder_->frames();
            play();
            onset = onsetAfter(from);
        }
        return onset;
    }

    TempDir dir_;
    std::optional<test::ScopedEnv> server_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<MediaCommands> media_;
};

TEST_F(OnPipeWire, SoundsPlayWholeOnASmallGraphPeriodWithoutUnderrunsAndTheStreamRestsAfterThem) {
    std::optional<std::size_t> onset = firstHeard();
    ASSERT_TRUE(onset) << "the PipeWire sink never played";
    std::this_thread::sleep_for(std::chrono::milliseconds(400));

    constexpr int kPresses = 8;
    for (int press = 0; press < kPresses; ++press) {
        const std::size_t from = recorder_->frames();
        play();
        if (press == 0) {
            const std::vector<SinkInput> inputs = playersInputs();
            ASSERT_FALSE(inputs.empty()) << "the player's stream is not listed";
            for (const SinkInput& input : inputs) {
                ASSERT_TRUE(input.periodSeconds) << "the player's stream has no node.latency";
                EXPECT_LE(*input.periodSeconds, kLongestPeriodSeconds) << "the graph period the player's stream runs at";
            }
        }
        onset = onsetAfter(from);
        ASSERT_TRUE(onset) << "press " << press << " was not heard";

        ASSERT_TRUE(recorder_->waitFor(*onset + msToFrames(kToneSeconds * 1000)));
        EXPECT_EQ(holesFrom(*onset), 0) << "press " << press << " has holes";
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }

    // A fast typist: each press cuts the one before (a fade and a rewrite
    // of what the server holds), 40 to 160 ms apart.
    for (int press = 0; press < 30; ++press) {
        play();
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + (press * 37) % 120));
    }
    // The player corks its streams a second after their sounds end.
    bool corked = false;
    for (auto until = Clock::now() + std::chrono::seconds(5); !corked && Clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::vector<SinkInput> inputs = playersInputs();
        corked = !inputs.empty() &&
                 std::all_of(inputs.begin(), inputs.end(), [](const SinkInput& input) { return input.corked; });
    }
    EXPECT_TRUE(corked) << "a stream of the player's still runs the graph after its sounds";
    // By now the server has told of every stream's end.
    EXPECT_EQ(static_cast<linux_::PulseOutput&>(media_->output()).underruns(), 0u)
        << "a stream ran dry in the middle of a sound";
}

// Recording on PipeWire's pulse server: the player's sound, recorded from
// the sink's monitor, begins where the recording's clock puts the moment it
// was started (the player's own start within a few milliseconds of it).
TEST_F(OnPipeWire, TheRecordingsClockDatesWhatItHears) {
    ASSERT_TRUE(firstHeard()) << "the player was never heard";
    linux_::PulseCapture capture;
    std::string problem;
    ASSERT_TRUE(capture.start(std::getenv("RONDU_PW_MONITOR"), problem)) << problem;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const Clock::time_point played = Clock::now();
    play();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double expected = capture.frameAt(played);
    const Captured captured = capture.stop();
    std::size_t onset = static_cast<std::size_t>(std::max(0.0, expected - static_cast<double>(msToFrames(100))));
    while (onset < captured.samples.size() && std::abs(captured.samples[onset]) < kAmplitude * 32768 * 0.1) ++onset;
    ASSERT_LT(onset, captured.samples.size()) << "the sound is not in the recording";
    const double errorMs = (static_cast<double>(onset) - expected) * 1000.0 / captured.rate;
    std::printf("capture on PipeWire: the sound began %.1f ms after it was started, on the recording's clock\n", errorMs);
    EXPECT_GT(errorMs, -5.0) << "the clock puts the sound before it was played";
    EXPECT_LT(errorMs, 100.0);
}

}  // namespace
}  // namespace rondu::audio
