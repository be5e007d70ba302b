#pragma once
// A PulseAudio daemon of the test's own, on a socket of its choosing, with one
// null sink, so a test may kill and restart a sound server without touching
// the session's. Plus ScopedEnv, which points the code under test at it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace rondu::test {

// Sets an environment variable for a scope; the old value (or its absence)
// comes back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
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

// Starts a program (found on PATH) with this environment, its output and
// errors appended to the file; 0 when it could not be run.
inline pid_t spawnProgram(std::vector<std::string> args, std::vector<std::string> env, const std::string& output) {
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
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Its runtime folder, home and log live in `dir`; each start appends to
// dir/pulse.log, so a restarted server's log follows the first one's.
class PrivateServer {
public:
    static constexpr const char* kMonitor = "private_sink.monitor";

    PrivateServer(const std::filesystem::path& dir, const std::filesystem::path& socket) {
        std::filesystem::create_directories(dir / "run");
        std::filesystem::create_directories(dir / "home");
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
        pid_ = spawnProgram(std::move(args), std::move(env), (dir / "pulse.log").string());
    }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // A polite end: the server closes its clients' connections itself.
    ~PrivateServer() {
        if (!pid_) return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 300; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        crash();
    }

    // The server dies without a word, as in a crash; its clients find out
    // only from the dead socket.
    void crash() {
        if (!pid_) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    // False when pulseaudio could not be run at all.
    bool started() const { return pid_ != 0; }

private:
    pid_t pid_ = 0;
};

}  // namespace rondu::test
