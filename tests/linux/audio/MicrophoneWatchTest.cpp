// The microphone watch against a sound server of the test's own, with a null
// source as the microphone and a virtual source over it: recordings of other
// programs from either are seen as they start and end, while a recording of
// the sink's monitor, level meters, a module's own stream and this
// program's own recording never count, nor a paused one until it runs; a
// missing or lost server is one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AudioFixtures.h"
#include "PrivateServer.h"
#include "ServerClients.h"
#include "base/Diagnostics.h"
#include "platform/linux/MicrophoneWatch.h"

namespace rondu::platform::linux_ {
namespace {

using namespace test::audio;
using base::ReportSink;
using base::setReportSink;
namespace fs = std::filesystem;
using test::Child;
using test::pactl;
using test::PrivateServer;
using test::recording;
using test::ScopedEnv;

constexpr const char* kMicrophone = "private_mic";
constexpr const char* kVirtualMicrophone = "private_virtual";

bool eventually(const std::function<bool()>& done, std::chrono::seconds deadline = std::chrono::seconds(10)) {
    for (auto until = std::chrono::steady_clock::now() + deadline; !done();) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::size_t sourceOutputs() {
    const std::string list = pactl("list short source-outputs").value_or("");
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), '\n'));
}

// The server, its microphone and a virtual source over it, which records the
// microphone through a stream of its own that belongs to no client.
struct ServerWithMicrophones {
    explicit ServerWithMicrophones(const TempDir& dir)
        : socket(dir.path() / "native"), env("PULSE_SERVER", "unix:" + socket.string()), pulse(dir.path(), socket) {
        ready = pulse.started() && eventually([] { return pactl("info").has_value(); }, std::chrono::seconds(15)) &&
                pactl(std::string("load-module module-null-source source_name=") + kMicrophone) &&
                pactl(std::string("load-module module-virtual-source source_name=") + kVirtualMicrophone +
                      " master=" + kMicrophone);
    }
    fs::path socket;
    ScopedEnv env;
    PrivateServer pulse;
    bool ready = false;
};

// Diagnostic lines, which the watch sends from its own thread.
class ToldLines {
public:
    ToldLines()
        : before_(setReportSink([this](std::string_view line) {
              const std::lock_guard<std::mutex> hold(lock_);
              lines_.emplace_back(line);
          })) {}
    ~ToldLines() { setReportSink(std::move(before_)); }
    std::vector<std::string> lines() {
        const std::lock_guard<std::mutex> hold(lock_);
        return lines_;
    }

private:
    std::mutex lock_;
    std::vector<std::string> lines_;
    ReportSink before_;
};

TEST(MicrophoneWatch, CountsOnlyOtherProgramsRecordingAMicrophone) {
    TempDir dir;
    ServerWithMicrophones server(dir);
    if (!server.pulse.started()) GTEST_SKIP() << "pulseaudio could not be started";
    ASSERT_TRUE(server.ready) << "the private server took no null or virtual source";

    MicrophoneWatch watch;
    // What stays running throughout and must never count.
    Child monitor = recording(PrivateServer::kMonitor);
    Child meter({RONDU_STREAM_RECORDER, kMicrophone, "meter"});
    Child paused({RONDU_STREAM_RECORDER, kMicrophone, "corked"});
    Child pipeWireMeter({"parec", "-d", kMicrophone, "--property=stream.monitor=true"});  // as that server marks one
    Recorder own("", kMicrophone);
    ASSERT_TRUE(own.ok()) << own.error();
    ASSERT_TRUE(eventually([] { return sourceOutputs() == 6; }))
        << "expected the virtual source's stream, the monitor's recorder, both meters, the paused recording and "
           "our own:\n"
        << pactl("list source-outputs").value_or("");

    for (const char* source : {kMicrophone, kVirtualMicrophone}) {
        {
            Child recorder = recording(source);
            EXPECT_TRUE(eventually([&] { return watch.inUse(); })) << "a recording of " << source << " went unseen";
        }
        EXPECT_TRUE(eventually([&] { return !watch.inUse(); }))
            << "still in use after the recording of " << source << " ended:\n"
            << pactl("list source-outputs").value_or("");
    }
    paused.signal(SIGUSR1);
    EXPECT_TRUE(eventually([&] { return watch.inUse(); })) << "a paused recording went unseen once it ran";
}

TEST(MicrophoneWatch, AnswersFalseWithoutAServerAndWhenItIsLostSayingSoOnceEach) {
    TempDir dir;
    ToldLines told;
    {
        ScopedEnv nowhere("PULSE_SERVER", "unix:" + (dir.path() / "nothing-here").string());
        MicrophoneWatch watch;
        EXPECT_FALSE(watch.inUse());
        EXPECT_TRUE(eventually([&] { return told.lines().size() == 1; })) << "no word of the missing server";
    }
    {
        ServerWithMicrophones server(dir);
        if (!server.pulse.started()) GTEST_SKIP() << "pulseaudio could not be started";
        ASSERT_TRUE(server.ready) << "the private server took no null source";
        MicrophoneWatch watch;
        Child recorder = recording(kMicrophone);
        ASSERT_TRUE(eventually([&] { return watch.inUse(); })) << "a recording of the microphone went unseen";
        server.pulse.crash();
        EXPECT_TRUE(eventually([&] { return !watch.inUse(); })) << "still in use with the server gone";
        EXPECT_TRUE(eventually([&] { return told.lines().size() == 2; })) << "no word of the lost server";
    }
    const std::vector<std::string> lines = told.lines();
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind("rondu: cannot watch the microphones (", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("rondu: lost the sound server (", 0), 0u) << lines[1];
    for (const std::string& line : lines)
        EXPECT_NE(line.find("sounds are not held back during calls"), std::string::npos) << line;
}

}  // namespace
}  // namespace rondu::platform::linux_
