#include "platform/linux/SchemeToolProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace rondu::platform::linux_ {

std::string folderOfThisProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string() + "/";
}

bool SchemeToolProcess::start(const std::vector<std::string>& args, std::string& problem, std::string tool) {
    stop();
    if (tool.empty()) tool = folderOfThisProgram() + kSchemeToolName;
    if (access(tool.c_str(), X_OK) != 0) {
        problem = tool + ": " + std::strerror(errno);
        return false;
    }
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        problem = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        problem = std::string("pipe: ") + std::strerror(errno);
        close(out[0]);
        close(out[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<char*> argv{tool.data()};
    std::vector<std::string> copies(args);
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(out[0]);
        close(err[0]);
        problem = tool + ": " + std::strerror(spawned);
        return false;
    }
    for (int fd : {out[0], err[0]}) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    out_ = {out[0], {}};
    err_ = {err[0], {}};
    return true;
}

// What the pipe holds now, in whole lines; at the end, the last line too
// when it was not ended.
void SchemeToolProcess::drain(Stream& stream, std::vector<std::string>& lines, bool final) {
    char buffer[4096];
    while (stream.fd >= 0) {
        const ssize_t got = ::read(stream.fd, buffer, sizeof buffer);
        if (got > 0) {
            stream.pending.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got == 0) {  // the tool closed it: it has ended or is ending
            close(stream.fd);
            stream.fd = -1;
        }
        break;
    }
    std::size_t start = 0;
    for (std::size_t end; (end = stream.pending.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(stream.pending.substr(start, end - start));
    stream.pending.erase(0, start);
    if (final && !stream.pending.empty()) lines.push_back(std::move(stream.pending)), stream.pending.clear();
}

System::ToolOutput SchemeToolProcess::read() {
    System::ToolOutput output;
    if (pid_ < 0) return output;
    // Reaped only once both pipes are closed, so that nothing it wrote is lost.
    const bool closed = out_.fd < 0 && err_.fd < 0;
    int status = 0;
    const bool ended = closed && waitpid(pid_, &status, WNOHANG) == pid_;
    drain(out_, output.out, ended);
    drain(err_, output.err, ended);
    if (ended) {
        pid_ = -1;
        output.ended = true;
        output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return output;
}

void SchemeToolProcess::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    pid_ = -1;
    for (Stream* stream : {&out_, &err_}) {
        if (stream->fd >= 0) close(stream->fd);
        *stream = {};
    }
}

}  // namespace rondu::platform::linux_
