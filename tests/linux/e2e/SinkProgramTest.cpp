// The rondu binary heard at the sink: started in a folder whose scheme and
// config/sound.ini are made here, keys typed through the X server (XTest),
// the sinks' monitors recorded and every press measured on its own: where it
// was heard, its pitch, its level, its peak. The chosen device is a second
// null sink that goes and comes back while keys are typed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/linux/audio/AudioFixtures.h"
#include "tests/linux/audio/ServerClients.h"

extern char** environ;

namespace rondu::test {
namespace {

namespace fs = std::filesystem;
using namespace audio;
using namespace std::chrono_literals;

// The binary in its folder, its output in folder/log; ended (and waited
// for, so the next copy is not turned away as a second one) with the object.
class Program {
public:
    explicit Program(const fs::path& folder) : log_(folder / "log") {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::string binary = RONDU_BINARY;
        char* argv[] = {binary.data(), nullptr};
        if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        if (!running()) return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 500 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i) std::this_thread::sleep_for(10ms);
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

    // Reaps it once it has ended, so its pid is never signalled after.
    bool running() {
        if (pid_ && ::waitpid(pid_, nullptr, WNOHANG) != 0) pid_ = 0;
        return pid_ != 0;
    }
    std::string log() const {
        std::stringstream text;
        text << std::ifstream(log_).rdbuf();
        return text.str();
    }

private:
    fs::path log_;
    pid_t pid_ = 0;
};

// One press as the sink played it: a run of sound between silences.
struct Press {
    std::size_t begin = 0, end = 0;  // frames into the slice measured
    double hz = 0;                   // by its upward zero crossings, away from its ends
    double db = -200;                // its RMS there, dB of full scale
    int peak = 0;
    std::size_t railed = 0;  // samples at either end of the 16-bit range: clipped
};

std::vector<Press> pressesIn(const std::vector<std::int16_t>& samples) {
    const std::size_t window = msToFrames(2), gap = msToFrames(20), edge = msToFrames(10);
    std::vector<Press> found;
    std::optional<Press> open;
    for (std::size_t w = 0; w + window <= samples.size(); w += window) {
        int loudest = 0;
        for (std::size_t i = w; i < w + window; ++i) loudest = std::max(loudest, std::abs(int{samples[i]}));
        if (loudest > 300) {
            if (!open) open = Press{.begin = w};
            open->end = w + window;
        } else if (open && w >= open->end + gap) {
            found.push_back(*open);
            open.reset();
        }
    }
    // One still sounding at the end of the slice is left out: it is not whole.
    for (Press& p : found) {
        for (std::size_t i = p.begin; i < p.end; ++i) {
            p.peak = std::max(p.peak, std::abs(int{samples[i]}));
            p.railed += samples[i] == 32767 || samples[i] == -32768;
        }
        if (p.end - p.begin <= 3 * edge) continue;
        const std::vector<std::int16_t> middle(samples.begin() + static_cast<std::ptrdiff_t>(p.begin + edge),
                                               samples.begin() + static_cast<std::ptrdiff_t>(p.end - edge));
        p.db = 20 * std::log10(rms(middle));
        std::vector<double> crossings;
        for (std::size_t i = 0; i + 1 < middle.size(); ++i)
            if (middle[i] < 0 && middle[i + 1] >= 0)
                crossings.push_back(static_cast<double>(i) + static_cast<double>(-middle[i]) / (middle[i + 1] - middle[i]));
        if (crossings.size() > 1)
            p.hz = static_cast<double>(crossings.size() - 1) * kRecordRate / (crossings.back() - crossings.front());
    }
    return found;
}

std::string describe(const std::vector<Press>& presses) {
    std::ostringstream text;
    for (const Press& p : presses)
        text << "\n  at " << p.begin * 1000 / kRecordRate << " ms: " << p.hz << " Hz, " << p.db << " dBFS, peak "
             << p.peak << ", " << p.railed << " clipped";
    return presses.empty() ? "nothing" : text.str();
}

bool xdotool(const std::string& arguments) { return std::system(("xdotool " + arguments).c_str()) == 0; }

// Each key's sound well apart from the next, so every press stands alone.
constexpr auto kBetweenPresses = 400ms;

class ProgramAtTheSink : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") || !monitor_)
            GTEST_SKIP() << "needs a desktop session with a null sink: run under scripts/desktop-session";
        ASSERT_TRUE(xdotool("version >/dev/null")) << "xdotool is missing (scripts/deps/e2e.txt)";
    }

    struct Sound {
        const char* name;
        Tone tone;
    };
    // The scheme Tones: these sounds, the others at tones no test listens for.
    void writeScheme(const std::vector<Sound>& sounds) {
        const fs::path scheme = folder_.path() / "sound" / "Tones";
        fs::create_directories(scheme);
        double other = 3000;
        for (const char* name : {"letter", "space", "enter", "backspace", "bell"}) {
            auto mine = std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == std::string(name); });
            writeTone(scheme / (std::string(name) + ".wav"),
                      mine != sounds.end() ? mine->tone : Tone{.hz = other += 200, .seconds = 0.1});
        }
    }
    // config/sound.ini naming the scheme, with these [Typing] lines.
    void writeSettings(const std::string& typing) {
        fs::create_directories(folder_.path() / "config");
        std::ofstream(folder_.path() / "config" / "sound.ini", std::ios::binary)
            << "[SoundScheme]\r\nLast=sound/Tones/\r\n[Typing]\r\n" << typing;
    }

    // The program's first sounds come once it has the server and the keyboard.
    bool startAndWarmUp(const std::vector<Recorder*>& recorders) {
        program_.emplace(folder_.path());
        for (Recorder* r : recorders) r->waitFor(msToFrames(2500));
        for (auto until = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < until;) {
            std::vector<std::size_t> from;
            for (Recorder* r : recorders) from.push_back(r->frames());
            xdotool("key a");
            std::this_thread::sleep_for(500ms);
            for (std::size_t i = 0; i < recorders.size(); ++i)
                if (!pressesIn(recorders[i]->slice(from[i], recorders[i]->frames())).empty()) {
                    settle(recorders);
                    return true;
                }
            if (!program_->running()) return false;
        }
        return false;
    }

    // Until every recorder has heard 300 ms of silence: a sound the busy
    // machine held back is then whole in what was recorded.
    static void settle(const std::vector<Recorder*>& recorders) {
        for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
            bool quiet = true;
            for (Recorder* r : recorders) {
                const std::size_t end = r->frames() + msToFrames(300);
                r->waitFor(end);
                const auto last = r->slice(end - msToFrames(300), end);
                quiet = quiet && std::all_of(last.begin(), last.end(), [](std::int16_t x) { return std::abs(x) <= 300; });
            }
            if (quiet) return;
        }
    }

    // The presses each recorder heard while these keys were typed.
    std::vector<std::vector<Press>> typed(const std::vector<std::string>& keys, const std::vector<Recorder*>& recorders) {
        std::vector<std::size_t> from;
        for (Recorder* r : recorders) from.push_back(r->frames());
        for (const std::string& key : keys) {
            xdotool("key " + key);
            std::this_thread::sleep_for(kBetweenPresses);
        }
        settle(recorders);
        std::vector<std::vector<Press>> heard;
        for (std::size_t i = 0; i < recorders.size(); ++i)
            heard.push_back(pressesIn(recorders[i]->slice(from[i], recorders[i]->frames())));
        return heard;
    }

    std::string programLog() const { return "\nrondu said: " + (program_ ? program_->log() : std::string()); }

    const char* monitor_ = std::getenv("RONDU_SINK_MONITOR");
    TempDir folder_;
    // Last, so the program ends before the folder goes.
    std::optional<Program> program_;
};

// Sounds go to the chosen sink while it is there, to the default while it
// is not, and back when it returns; keys are typed while it goes, and the
// server either moves the program's streams to the default (as PulseAudio
// does) or ends them (as another server may). The program plays on.
TEST_F(ProgramAtTheSink, SoundsFollowTheChosenDeviceAwayWhenItGoesAndBackWhenItReturns) {
    LoadedSink second("rondu_chosen_device");
    ASSERT_TRUE(second.loaded()) << "pactl could not load a null sink";
    writeScheme({{"letter", {.hz = 1000, .seconds = 0.15, .amplitude = 0.25}}});
    writeSettings("Device=" + second.name() + "\r\n");
    Recorder onDefault("", monitor_);
    auto onSecond = std::make_unique<Recorder>("", second.monitor());
    ASSERT_TRUE(onDefault.ok() && onSecond->ok()) << onDefault.error() << onSecond->error();
    ASSERT_TRUE(startAndWarmUp({&onDefault, onSecond.get()})) << "no key was heard" << programLog();

    const std::vector<std::string> keys = {"a", "s", "d"};
    // Where each round of keys was heard, for the log.
    const auto tell = [](const char* when, const std::vector<std::vector<Press>>& heard) {
        std::cout << when << ": " << heard[0].size() << " presses on the default sink";
        if (heard.size() > 1) std::cout << ", " << heard[1].size() << " on the chosen one";
        std::cout << "\n";
    };
    auto heard = typed(keys, {&onDefault, onSecond.get()});
    tell("chosen sink there", heard);
    EXPECT_EQ(heard[1].size(), keys.size()) << "on the chosen sink: " << describe(heard[1]);
    EXPECT_TRUE(heard[0].empty()) << "on the default sink: " << describe(heard[0]);

    enum class Away { Moved, Ended };
    for (Away away : {Away::Moved, Away::Ended}) {
        SCOPED_TRACE(away == Away::Moved ? "the server moved the streams" : "the server ended the streams");
        // Keys typed all along, one sound playing as the sink goes.
        std::thread typing([] {
            for (int i = 0; i < 6; ++i) {
                xdotool("key a");
                std::this_thread::sleep_for(120ms);
            }
        });
        std::this_thread::sleep_for(250ms);
        onSecond.reset();
        if (away == Away::Ended)
            for (const std::string& input : second.inputs()) pactl("kill-sink-input " + input);
        second.unload();
        typing.join();
        settle({&onDefault});
        ASSERT_TRUE(program_->running()) << "the program ended as its sink went" << programLog();

        heard = typed(keys, {&onDefault});
        tell(away == Away::Moved ? "sink gone, its streams moved" : "sink gone, its streams ended", heard);
        EXPECT_EQ(heard[0].size(), keys.size()) << "on the default sink: " << describe(heard[0]);

        ASSERT_TRUE(second.load());
        onSecond = std::make_unique<Recorder>("", second.monitor());
        ASSERT_TRUE(onSecond->ok()) << onSecond->error();
        onSecond->waitFor(msToFrames(2500));
        heard = typed(keys, {&onDefault, onSecond.get()});
        tell("sink back", heard);
        EXPECT_EQ(heard[1].size(), keys.size()) << "on the chosen sink, back: " << describe(heard[1]);
        EXPECT_TRUE(heard[0].empty()) << "on the default sink: " << describe(heard[0]);
        ASSERT_TRUE(program_->running()) << "the program ended" << programLog();
    }
}

// 200 % is 6 dB over 100 % for a sound with room to grow; a full-scale one
// is held just under the top by the limiter, not clipped.
TEST_F(ProgramAtTheSink, TwiceTheVolumeIsSixDecibelsUpAndAFullScaleSoundIsLimitedNotClipped) {
    constexpr double kQuietHz = 1000, kLoudHz = 1500;
    writeScheme({{"letter", {.hz = kQuietHz, .seconds = 0.15, .amplitude = std::pow(10.0, -12.0 / 20)}},
                 {"space", {.hz = kLoudHz, .seconds = 0.15, .amplitude = 1.0}}});
    Recorder recorder("", monitor_);
    ASSERT_TRUE(recorder.ok()) << recorder.error();
    struct Heard {
        Press quiet, loud;
    };
    const auto at = [&](int volume) -> std::optional<Heard> {
        SCOPED_TRACE("Volume=" + std::to_string(volume));
        writeSettings("Volume=" + std::to_string(volume) + "\r\n");
        if (!startAndWarmUp({&recorder})) {
            ADD_FAILURE() << "no key was heard" << programLog();
            return std::nullopt;
        }
        const auto heard = typed({"a", "space"}, {&recorder})[0];
        program_.reset();
        if (heard.size() != 2 || std::abs(heard[0].hz - kQuietHz) > 5 || std::abs(heard[1].hz - kLoudHz) > 5) {
            ADD_FAILURE() << "not the two presses typed: " << describe(heard);
            return std::nullopt;
        }
        return Heard{heard[0], heard[1]};
    };
    const auto full = at(100);
    const auto twice = at(200);
    ASSERT_TRUE(full && twice);
    std::cout << "-12 dBFS sound: " << full->quiet.db << " dBFS RMS at 100 %, " << twice->quiet.db << " at 200 % ("
              << twice->quiet.db - full->quiet.db << " dB)\nfull-scale sound: peak " << full->loud.peak << " at 100 %, "
              << twice->loud.peak << " at 200 % with " << twice->loud.railed << " clipped samples\n";
    EXPECT_NEAR(full->quiet.db, -12 - 3.01, 0.5) << "a sine's RMS is 3 dB under its peak";
    EXPECT_NEAR(twice->quiet.db - full->quiet.db, 6.02, 1.0);
    EXPECT_EQ(twice->quiet.railed, 0u);
    EXPECT_EQ(twice->loud.railed, 0u) << "clipped";
    EXPECT_LE(twice->loud.peak, 32767 * 0.97);
    // Held at the limiter's ceiling, not turned down below the sound as it is.
    EXPECT_GE(twice->loud.db, full->loud.db - 0.5);
}

// Vary=100: the presses of one key differ in pitch, each within a semitone
// of the sound; Vary=0: every press is the sound itself.
TEST_F(ProgramAtTheSink, VaryMovesEachPressWithinASemitoneAndZeroPlaysEveryPressAlike) {
    constexpr double kHz = 1000;
    writeScheme({{"letter", {.hz = kHz, .seconds = 0.15, .amplitude = 0.25}}});
    Recorder recorder("", monitor_);
    ASSERT_TRUE(recorder.ok()) << recorder.error();
    const std::vector<std::string> keys(8, "a");
    const auto pressesAt = [&](int vary) {
        SCOPED_TRACE("Vary=" + std::to_string(vary));
        writeSettings("Vary=" + std::to_string(vary) + "\r\n");
        std::vector<Press> heard;
        if (startAndWarmUp({&recorder}))
            heard = typed(keys, {&recorder})[0];
        else
            ADD_FAILURE() << "no key was heard" << programLog();
        program_.reset();
        return heard;
    };
    const auto semitones = [&](const Press& p) { return 12 * std::log2(p.hz / kHz); };

    const std::vector<Press> same = pressesAt(0);
    ASSERT_EQ(same.size(), keys.size()) << describe(same);
    for (const Press& p : same) {
        EXPECT_NEAR(p.hz, kHz, 0.5) << describe(same);
        EXPECT_NEAR(p.db, same[0].db, 0.05) << describe(same);
    }

    const std::vector<Press> varied = pressesAt(100);
    ASSERT_EQ(varied.size(), keys.size()) << describe(varied);
    std::cout << "Vary=0:";
    for (const Press& p : same) std::cout << " " << p.hz << " Hz " << p.db << " dB;";
    std::cout << "\nVary=100:";
    for (const Press& p : varied) std::cout << " " << semitones(p) << " st " << p.db - same[0].db << " dB;";
    std::cout << "\n";
    double lowest = 1e9, highest = -1e9, quietest = 1e9, loudest = -1e9;
    for (const Press& p : varied) {
        // A semitone, plus the resampler's step of 1/256 in speed (3.4 cents either way).
        EXPECT_LE(std::abs(semitones(p)), 1.04) << describe(varied);
        EXPECT_LE(std::abs(p.db - same[0].db), 3.15) << describe(varied);
        lowest = std::min(lowest, semitones(p));
        highest = std::max(highest, semitones(p));
        quietest = std::min(quietest, p.db);
        loudest = std::max(loudest, p.db);
    }
    // Eight draws over two semitones and six decibels: all within a tenth
    // of either span would be a chance of about one in a million.
    EXPECT_GT(highest - lowest, 0.2) << "the pitch hardly varied: " << describe(varied);
    EXPECT_GT(loudest - quietest, 0.6) << "the level hardly varied: " << describe(varied);
}

}  // namespace
}  // namespace rondu::test
