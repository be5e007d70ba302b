// The chosen output device on the session's server: a null sink of the
// test's own beside the default one, both monitors recorded, the sink chosen,
// unloaded and loaded again while a sound plays.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "AudioFixtures.h"
#include "ServerClients.h"
#include "audio/MediaCommands.h"
#include "audio/linux/PulseOutput.h"

namespace rondu::audio {
namespace {

using namespace test::audio;
using test::LoadedSink;
using test::pactl;
using Clock = std::chrono::steady_clock;

constexpr double kHz = 700;
// No longer than what a new sound's stream is given at once (500 ms), so the
// whole sound is with the server when sounds move elsewhere: only the
// server still plays it.
constexpr double kToneSeconds = 0.49;

bool heardIn(const std::vector<std::int16_t>& samples) { return power(samples, kHz) > 0.005; }

class ChosenSink : public ::testing::Test {
protected:
    void SetUp() override {
        const char* monitor = std::getenv("RONDU_SINK_MONITOR");
        if (!monitor) GTEST_SKIP() << "needs the session's sound server: run under scripts/desktop-session";
        defaultSink_ = std::string(monitor).substr(0, std::string(monitor).rfind(".monitor"));
        ASSERT_TRUE(chosen_.loaded()) << "pactl could not load a null sink";
        writeTone(dir_.path() / "key.wav", {.hz = kHz, .seconds = kToneSeconds, .amplitude = 0.5});
        record();
    }

    // The session's sink stays the default for the tests after this one.
    void TearDown() override {
        if (!defaultSink_.empty()) pactl("set-default-sink " + defaultSink_);
    }

    // Fresh recorders: the chosen sink's went with it, and the server moves
    // a recording of the default sink's monitor when the default changes.
    void record() {
        onChosen_.reset();
        onDefault_ = std::make_unique<Recorder>("", defaultSink_ + ".monitor");
        ASSERT_TRUE(onDefault_->ok()) << onDefault_->error();
        if (chosen_.loaded()) {
            onChosen_ = std::make_unique<Recorder>("", chosen_.monitor());
            ASSERT_TRUE(onChosen_->ok()) << onChosen_->error();
            onChosen_->waitFor(msToFrames(2500));
        }
        // Monitors deliver their first blocks late.
        onDefault_->waitFor(msToFrames(2500));
    }

    void play() {
        media_.send("close Key");
        media_.send("open " + (dir_.path() / "key.wav").string() + " alias Key");
        media_.send("play Key");
    }

    struct Heard {
        std::vector<std::int16_t> onDefault, onChosen;
    };
    // What each sink played from beginMs to endMs after the frames given.
    Heard heard(std::size_t defaultFrom, std::size_t chosenFrom, double beginMs, double endMs) {
        Heard h;
        EXPECT_TRUE(onDefault_->waitFor(defaultFrom + msToFrames(endMs)));
        h.onDefault = onDefault_->slice(defaultFrom + msToFrames(beginMs), defaultFrom + msToFrames(endMs));
        if (onChosen_) {
            EXPECT_TRUE(onChosen_->waitFor(chosenFrom + msToFrames(endMs)));
            h.onChosen = onChosen_->slice(chosenFrom + msToFrames(beginMs), chosenFrom + msToFrames(endMs));
        }
        return h;
    }
    std::size_t chosenNow() const { return onChosen_ ? onChosen_->frames() : 0; }

    TempDir dir_;
    std::string defaultSink_;
    LoadedSink chosen_{"rondu_chosen_sink"};
    std::unique_ptr<Recorder> onDefault_, onChosen_;
    MediaCommands media_{std::make_unique<audio::linux_::PulseOutput>()};
};

enum class Sink { Default, Chosen };

// Each change comes while a sound plays: that sound is heard to its end
// where it was playing (or, when its sink went away, where the server put
// it), and the next one where sounds go now. The steps follow each other.
TEST_F(ChosenSink, ASoundPlayingWhenSoundsMoveFinishesAndTheNextPlaysInTheNewPlace) {
    media_.setDevice(chosen_.name());
    // The server connection and the sink's lookup are made in the background.
    bool ready = false;
    for (auto until = Clock::now() + std::chrono::seconds(15); !ready && Clock::now() < until;) {
        const std::size_t from = chosenNow();
        play();
        ready = heardIn(heard(onDefault_->frames(), from, 100, 300).onChosen);
    }
    ASSERT_TRUE(ready) << "the chosen sink never played";

    struct Step {
        const char* change;
        std::optional<Sink> finishesOn;  // none: the server decides (it moves the stream, or ends it)
        Sink nextOn;
        std::function<void()> act;
        bool movesRecorders = false;
    };
    const Step steps[] = {
        {"the default chosen", Sink::Chosen, Sink::Default, [&] { media_.setDevice(""); }},
        // Followed by the server, which moves the streams of no sink of their own.
        {"the other sink made the default", std::nullopt, Sink::Chosen,
         [&] { pactl("set-default-sink " + chosen_.name()); }, true},
        {"the session's sink made the default again", std::nullopt, Sink::Default,
         [&] { pactl("set-default-sink " + defaultSink_); }, true},
        {"the sink chosen again", Sink::Default, Sink::Chosen, [&] { media_.setDevice(chosen_.name()); }},
        // PulseAudio moves a stream whose sink goes to the default sink.
        {"the sink unloaded", Sink::Default, Sink::Default,
         [&] {
             onChosen_.reset();
             chosen_.unload();
         }},
        {"the sink loaded again", Sink::Default, Sink::Chosen, [&] { chosen_.load(); }},
        // A server may end such a stream instead.
        {"the sink's stream ended, then the sink unloaded", std::nullopt, Sink::Default,
         [&] {
             onChosen_.reset();
             for (const std::string& input : chosen_.inputs()) pactl("kill-sink-input " + input);
             chosen_.unload();
         }},
        {"the sink loaded once more", Sink::Default, Sink::Chosen, [&] { chosen_.load(); }},
    };
    const auto sinkOf = [](const Heard& h, Sink sink) { return sink == Sink::Default ? h.onDefault : h.onChosen; };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        std::size_t defaultFrom = onDefault_->frames(), chosenFrom = chosenNow();
        const auto played = Clock::now();
        play();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        step.act();
        // Listened to a little after the change has landed, while the
        // sound has more than that still to play. On a machine so busy that
        // pactl took most of the sound's length, there is nothing to tell.
        const double changed = std::chrono::duration<double, std::milli>(Clock::now() - played).count();
        if (step.finishesOn && changed < 350) {
            EXPECT_TRUE(heardIn(sinkOf(heard(defaultFrom, chosenFrom, changed + 60, changed + 140), *step.finishesOn)))
                << "the sound was cut before its end";
        } else if (step.finishesOn) {
            std::cout << step.change << ": the change took " << changed << " ms, too long to tell a cut\n";
        }
        // Well past its end: a monitor's recording may lag a few hundred
        // milliseconds, and its tail must not count as the next sound.
        std::this_thread::sleep_until(played + std::chrono::milliseconds(1200));
        if ((chosen_.loaded() && !onChosen_) || step.movesRecorders) record();

        defaultFrom = onDefault_->frames();
        chosenFrom = chosenNow();
        play();
        const Heard next = heard(defaultFrom, chosenFrom, 100, 300);
        EXPECT_TRUE(heardIn(sinkOf(next, step.nextOn))) << "the next sound was not where sounds go now";
        const Sink other = step.nextOn == Sink::Default ? Sink::Chosen : Sink::Default;
        EXPECT_LT(rms(sinkOf(next, other)), 0.002) << "heard on both";
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
}

}  // namespace
}  // namespace rondu::audio
