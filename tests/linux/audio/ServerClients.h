#pragma once
// Other programs of the sound server named by PULSE_SERVER (the session's,
// or a PrivateServer's): pactl for its modules and lists, modules loaded for
// a test, and recorders run
// as programs of their own (parec), as the microphone tests need them.
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "PrivateServer.h"

namespace rondu::test {

// pactl with these arguments: its output, or nothing when it failed.
inline std::optional<std::string> pactl(const std::string& arguments) {
    FILE* pipe = ::popen(("pactl " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    char chunk[512];
    while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
    if (::pclose(pipe) != 0) return std::nullopt;
    return output;
}

// A module of the server loaded for a test (a null sink or source of its
// own) and unloaded after it: the session's server is shared.
class LoadedModule {
public:
    explicit LoadedModule(const std::string& arguments) {
        const std::optional<std::string> number = pactl("load-module " + arguments);
        if (number) module_ = number->substr(0, number->find_first_of("\r\n"));
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
    ~LoadedModule() {
        if (loaded()) pactl("unload-module " + module_);
    }
    bool loaded() const { return !module_.empty(); }

private:
    std::string module_;
};

// A program of its own in this process's environment, its output dropped;
// ended with SIGTERM.
class Child {
public:
    explicit Child(std::vector<std::string> args) : pid_(spawnProgram(std::move(args), environment(), "/dev/null")) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (!pid_) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    bool started() const { return pid_ != 0; }
    void signal(int number) { ::kill(pid_, number); }

private:
    static std::vector<std::string> environment() {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        return env;
    }
    pid_t pid_ = 0;
};

// parec recording the source, as another program records a microphone.
inline Child recording(const std::string& source) { return Child({"parec", "-d", source}); }

}  // namespace rondu::test
