// Recording through a sound server of the test's own: the inputs listed
// without the monitors, a tone played into the sink heard in the recording
// of its monitor where the recording's clock says it began, the recording
// kept and marked when its device goes away, and a clear refusal for a
// device or server that is not there.
#include <gtest/gtest.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>

#include "AudioFixtures.h"
#include "PrivateServer.h"
#include "ServerClients.h"
#include "audio/linux/PulseCapture.h"

namespace rondu::audio::linux_ {
namespace {

using namespace test::audio;
using test::pactl;
using test::PrivateServer;
using test::ScopedEnv;
using Clock = std::chrono::steady_clock;

constexpr const char* kMicrophone = "capture_mic";

bool eventually(const std::function<bool()>& done, std::chrono::seconds deadline = std::chrono::seconds(10)) {
    for (auto until = Clock::now() + deadline; !done();) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

struct Server {
    explicit Server(const TempDir& dir)
        : socket(dir.path() / "native"), env("PULSE_SERVER", "unix:" + socket.string()), pulse(dir.path(), socket) {
        ready = pulse.started() && eventually([] { return pactl("info").has_value(); }, std::chrono::seconds(15));
    }
    std::filesystem::path socket;
    ScopedEnv env;
    PrivateServer pulse;
    bool ready = false;
};

// A playback stream of 10 ms into the server's sink, open from the start so
// that the null sink runs in time (idle, it renders seconds at once).
class Speaker {
public:
    Speaker() {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, kRecordRate, 1};
        pa_buffer_attr attr{};
        attr.maxlength = attr.prebuf = attr.minreq = static_cast<std::uint32_t>(-1);
        attr.tlength = static_cast<std::uint32_t>(msToFrames(10) * sizeof(std::int16_t));
        int error = 0;
        out_ = pa_simple_new(nullptr, "capture-test", PA_STREAM_PLAYBACK, nullptr, "tone", &spec, nullptr, &attr, &error);
        if (!out_) error_ = pa_strerror(error);
    }
    ~Speaker() {
        if (out_) pa_simple_free(out_);
    }
    const std::string& error() const { return error_; }
    // Returns once the samples are written: blocks as the sink takes them, in time.
    void play(const std::vector<std::int16_t>& samples) {
        int error = 0;
        if (out_) pa_simple_write(out_, samples.data(), samples.size() * sizeof(std::int16_t), &error);
    }
    static std::vector<std::int16_t> silence(double ms) { return std::vector<std::int16_t>(msToFrames(ms)); }
    static std::vector<std::int16_t> tone(double ms) {
        std::vector<std::int16_t> t(msToFrames(ms));
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<std::int16_t>(16000 * std::sin(2 * M_PI * 440 * i / kRecordRate));
        return t;
    }

private:
    pa_simple* out_ = nullptr;
    std::string error_;
};

TEST(PulseCapture, ListsTheInputsButNotTheOutputsMonitors) {
    TempDir dir;
    Server server(dir);
    if (!server.pulse.started()) GTEST_SKIP() << "pulseaudio could not be started";
    ASSERT_TRUE(server.ready);
    ASSERT_TRUE(pactl(std::string("load-module module-null-source source_name=") + kMicrophone));
    PulseCapture capture;
    std::vector<std::string> names;
    for (const InputDevice& device : capture.devices()) names.push_back(device.id);
    EXPECT_EQ(names, (std::vector<std::string>{kMicrophone}));
}

// The error is printed: the splitter looks for each onset within 30 ms of
// where the log puts it, so a clock that errs by more than a few tens of
// milliseconds, or counts the wrong way, would cut the wrong sounds.
TEST(PulseCapture, DatesWhatItHearsOnTheRecordingsClock) {
    TempDir dir;
    Server server(dir);
    if (!server.pulse.started()) GTEST_SKIP() << "pulseaudio could not be started";
    ASSERT_TRUE(server.ready);
    // A microphone that hears the sink, as a source of its own.
    ASSERT_TRUE(pactl(std::string("load-module module-remap-source source_name=") + kMicrophone + " master=" +
                      PrivateServer::kMonitor));
    Speaker speaker;
    ASSERT_TRUE(speaker.error().empty()) << speaker.error();
    speaker.play(Speaker::silence(200));
    PulseCapture capture;
    std::string problem;
    ASSERT_TRUE(capture.start(kMicrophone, problem)) << problem;
    speaker.play(Speaker::silence(300));  // quiet first, as the user is asked
    const Clock::time_point played = Clock::now();
    speaker.play(Speaker::tone(200));
    speaker.play(Speaker::silence(200));
    const double expected = capture.frameAt(played);
    EXPECT_GT(capture.peak(), 0.3f) << "the level meter missed the tone";
    EXPECT_TRUE(capture.recording());
    const Captured captured = capture.stop();
    EXPECT_FALSE(capture.recording());
    EXPECT_FALSE(captured.deviceLost);
    EXPECT_EQ(captured.rate, 48000u);
    std::size_t onset = 0;
    while (onset < captured.samples.size() && std::abs(captured.samples[onset]) < 8000) ++onset;
    ASSERT_LT(onset, captured.samples.size()) << "the tone is not in the recording";
    const double errorMs = (static_cast<double>(onset) - expected) * 1000.0 / captured.rate;
    std::printf("capture: the tone began %.1f ms after it was written, on the recording's clock "
                "(the speaker's 10 ms buffer and the sink's latency included)\n", errorMs);
    EXPECT_GT(errorMs, -5.0) << "the clock puts the tone before it was played";
    EXPECT_LT(errorMs, 100.0);
}

TEST(PulseCapture, KeepsWhatItHeardWhenTheDeviceGoes) {
    TempDir dir;
    Server server(dir);
    if (!server.pulse.started()) GTEST_SKIP() << "pulseaudio could not be started";
    ASSERT_TRUE(server.ready);
    const auto module = pactl(std::string("load-module module-null-source source_name=") + kMicrophone);
    ASSERT_TRUE(module);
    PulseCapture capture;
    std::string problem;
    ASSERT_TRUE(capture.start(kMicrophone, problem)) << problem;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(pactl("unload-module " + *module));
    EXPECT_TRUE(eventually([&] { return !capture.recording(); })) << "still recording from a device that is gone";
    const Captured captured = capture.stop();
    EXPECT_TRUE(captured.deviceLost);
    EXPECT_GT(captured.samples.size(), msToFrames(100)) << "what came before was not kept";
}

TEST(PulseCapture, RefusesADeviceOrAServerThatIsNotThere) {
    TempDir dir;
    {
        Server server(dir);
        if (!server.pulse.started()) GTEST_SKIP() << "pulseaudio could not be started";
        ASSERT_TRUE(server.ready);
        PulseCapture capture;
        std::string problem;
        EXPECT_FALSE(capture.start("no_such_microphone", problem));
        EXPECT_EQ(problem, "no such input device: no_such_microphone");
        EXPECT_FALSE(capture.recording());
    }
    const ScopedEnv nowhere("PULSE_SERVER", "unix:" + (dir.path() / "none").string());
    PulseCapture capture;
    std::string problem;
    EXPECT_FALSE(capture.start("", problem));
    EXPECT_EQ(problem.rfind("no sound server", 0), 0u) << problem;
    EXPECT_TRUE(capture.devices().empty());
}

}  // namespace
}  // namespace rondu::audio::linux_
