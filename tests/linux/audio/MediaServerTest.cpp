// No sound server, then one appears: the media commands stay silent, say so
// once, and find the new server by themselves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <optional>

#include "AudioFixtures.h"
#include "platform/linux/MediaCommandParse.h"
#include "platform/linux/MediaCommands.h"

extern char** environ;

namespace rondu::platform::linux_ {
namespace {

using namespace test::audio;
namespace fs = std::filesystem;

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A PulseAudio daemon of our own, on a socket of our choosing, with one
// null sink "private_sink".
class PrivateServer {
public:
    PrivateServer(const fs::path& dir, const fs::path& socket) {
        fs::create_directories(dir / "run");
        fs::create_directories(dir / "home");
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            // Away from the session's bus and display: the session's own
            // server already holds the bus name a second one would take.
            bool keep = true;
            for (const char* drop : {"XDG_RUNTIME_DIR=", "HOME=", "PULSE_", "DBUS_SESSION_BUS_ADDRESS=", "DISPLAY="})
                keep = keep && entry.rfind(drop, 0) != 0;
            if (keep) env.push_back(entry);
        }
        env.push_back("XDG_RUNTIME_DIR=" + (dir / "run").string());
        env.push_back("HOME=" + (dir / "home").string());
        std::vector<std::string> args = {"pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1",
                                         "--use-pid-file=no", "--disallow-exit", "--log-target=stderr",
                                         "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket.string(),
                                         "-L", "module-null-sink sink_name=private_sink rate=48000 channels=2"};
        auto pointers = [](std::vector<std::string>& strings) {
            std::vector<char*> result;
            for (auto& s : strings) result.push_back(s.data());
            result.push_back(nullptr);
            return result;
        };
        auto argv = pointers(args);
        auto envp = pointers(env);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = (dir / "pulse.log").string();
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawnp(&pid_, "pulseaudio", &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~PrivateServer() {
        if (!pid_) return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 300; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    bool started() const { return pid_ != 0; }

private:
    pid_t pid_ = 0;
};

int count(const std::string& text, const std::string& word) {
    int n = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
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
            auto recorder = std::make_unique<Recorder>("unix:" + socket.string(), "private_sink.monitor");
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

    ::testing::internal::CaptureStderr();
    bool first = false, lost = false, second = false;
    {
        MediaCommands media;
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
    const std::string told = ::testing::internal::GetCapturedStderr();
    if (!pulse->started()) GTEST_SKIP() << "pulseaudio could not be started";
    EXPECT_TRUE(first) << "no sound after the server appeared";
    EXPECT_TRUE(lost) << "the server's end went unnoticed";
    EXPECT_TRUE(second) << "no sound after the server came back";
    EXPECT_EQ(count(told, "no sound server"), 2) << told;
}

}  // namespace
}  // namespace rondu::platform::linux_
