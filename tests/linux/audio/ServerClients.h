#pragma once
// Other programs of the sound server named by PULSE_SERVER (the session's,
// or a PrivateServer's): pactl for its modules and lists, and recorders run
// as programs of their own (parec), as the microphone tests need them.
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <optional>
#include <sstream>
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

// The first tab-separated field of every line of pactl's short list of
// `what` whose text holds `words`: the indexes of those modules, sinks or
// sink inputs.
inline std::vector<std::string> indexesWhere(const std::string& what, const std::string& words) {
    std::vector<std::string> found;
    std::istringstream lines(pactl("list short " + what).value_or(""));
    for (std::string line; std::getline(lines, line);)
        if (line.find(words) != std::string::npos) found.push_back(line.substr(0, line.find('\t')));
    return found;
}

// A null sink of the test's own beside the session's, by name, never the
// default. It goes with the object, however the test ends; one left by a run
// that was killed goes before the new one is loaded.
class LoadedSink {
public:
    explicit LoadedSink(std::string name) : name_(std::move(name)) {
        unload();
        load();
    }
    LoadedSink(const LoadedSink&) = delete;
    LoadedSink& operator=(const LoadedSink&) = delete;
    ~LoadedSink() { unload(); }

    bool load() {
        module_ = pactl("load-module module-null-sink sink_name=" + name_ + " rate=48000 channels=2").value_or("");
        while (!module_.empty() && (module_.back() == '\n' || module_.back() == ' ')) module_.pop_back();
        return !module_.empty();
    }
    void unload() {
        for (const std::string& module : indexesWhere("modules", "sink_name=" + name_ + " "))
            pactl("unload-module " + module);
        module_.clear();
    }
    bool loaded() const { return !module_.empty(); }
    const std::string& name() const { return name_; }
    std::string monitor() const { return name_ + ".monitor"; }
    // The sink's index while it is there, for its sink inputs.
    std::string index() const {
        const auto sinks = indexesWhere("sinks", "\t" + name_ + "\t");
        return sinks.empty() ? std::string() : sinks.front();
    }

    // The streams playing there now.
    std::vector<std::string> inputs() const {
        std::vector<std::string> found;
        const std::string sink = index();
        std::istringstream lines(pactl("list short sink-inputs").value_or(""));
        for (std::string line; !sink.empty() && std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string input, on;
            if (std::getline(fields, input, '\t') && std::getline(fields, on, '\t') && on == sink) found.push_back(input);
        }
        return found;
    }

private:
    std::string name_;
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
    pid_t pid() const { return pid_; }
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
