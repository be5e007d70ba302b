// No sound server, then one appears: the media commands stay silent, say so
// once through the diagnostics sink, and find the new server by themselves.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "AudioFixtures.h"
#include "PrivateServer.h"
#include "audio/MediaCommandParse.h"
#include "audio/MediaCommands.h"
#include "base/Diagnostics.h"
#include "audio/linux/PulseOutput.h"

namespace rondu::audio {
namespace {

using namespace test::audio;
namespace fs = std::filesystem;
using test::PrivateServer;
using test::ScopedEnv;
using base::ReportSink;
using base::setReportSink;

// The words the desktop tests and users see, around the server's own reason.
bool saysNoSoundServer(std::string_view line) {
    constexpr std::string_view kBefore = "rondu: no sound server (";
    constexpr std::string_view kAfter = "); sounds stay silent until one appears";
    return line.size() > kBefore.size() + kAfter.size() && line.substr(0, kBefore.size()) == kBefore &&
           line.substr(line.size() - kAfter.size()) == kAfter;
}

TEST(MediaCommandsWithoutServer, AreSilentSaySoOncePerOutageAndComeBackWhenAServerAppears) {
    TempDir dir;
    const fs::path socket = dir.path() / "native";
    const fs::path tone = dir.path() / "tone.wav";
    writeTone(tone, {.hz = 600, .seconds = 0.3});
    const std::string open = "open " + tone.string() + " type WAVEAudio alias MyWav";
    ScopedEnv server("PULSE_SERVER", "unix:" + socket.string());
    using Clock = std::chrono::steady_clock;

    // Declared before the commands so it outlives them: its end is not an
    // outage to report.
    std::optional<PrivateServer> pulse;
    auto startServer = [&]() -> std::unique_ptr<Recorder> {
        pulse.emplace(dir.path(), socket);
        if (!pulse->started()) return nullptr;
        for (auto until = Clock::now() + std::chrono::seconds(15); Clock::now() < until;) {
            auto recorder = std::make_unique<Recorder>("unix:" + socket.string(), PrivateServer::kMonitor);
            if (recorder->ok()) {
                recorder->waitFor(msToFrames(2500));
                return recorder;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return nullptr;
    };
    // The commands reconnect on their own timer: play until heard.
    auto heardAgain = [&](MediaCommands& media, Recorder& recorder) {
        for (auto until = Clock::now() + std::chrono::seconds(15); Clock::now() < until;) {
            std::size_t from = recorder.frames();
            media.send("close MyWav");
            media.send(open);
            media.send("play MyWav");
            recorder.waitFor(from + msToFrames(250));
            if (power(recorder.slice(from, from + msToFrames(250)), 600) > 0.001) return true;
        }
        return false;
    };

    // Lines may come from the sound thread; the sink's calls never overlap.
    std::vector<std::string> told;
    ReportSink before = setReportSink([&told](std::string_view line) { told.emplace_back(line); });
    bool first = false, lost = false, second = false;
    {
        MediaCommands media{std::make_unique<audio::linux_::PulseOutput>()};
        EXPECT_EQ(media.send(open), 0u);
        EXPECT_EQ(media.send("play MyWav"), mci::kDeviceNotReady);
        EXPECT_EQ(media.send("close MyWav"), 0u);

        if (auto recorder = startServer()) first = heardAgain(media, *recorder);
        pulse.reset();
        for (auto until = Clock::now() + std::chrono::seconds(10); !lost && Clock::now() < until;) {
            media.send("close MyWav");
            media.send(open);
            lost = media.send("play MyWav") == mci::kDeviceNotReady;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (auto recorder = startServer()) second = heardAgain(media, *recorder);
        media.send("close MyWav");
    }
    setReportSink(std::move(before));
    if (!pulse->started()) GTEST_SKIP() << "pulseaudio could not be started";
    EXPECT_TRUE(first) << "no sound after the server appeared";
    EXPECT_TRUE(lost) << "the server's end went unnoticed";
    EXPECT_TRUE(second) << "no sound after the server came back";
    // Once when there was none, once when it went away.
    ASSERT_EQ(told.size(), 2u) << ::testing::PrintToString(told);
    for (const std::string& line : told) EXPECT_TRUE(saysNoSoundServer(line)) << line;
}

}  // namespace
}  // namespace rondu::audio
