#pragma once
// A process of the test's own for a window to name as its owner:
// `PROGRAM 60`, killed and reaped when it ends.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

extern char** environ;

namespace rondu::test {

class Child {
public:
    explicit Child(const std::string& program) {
        std::string path = program, seconds = "60";
        char* argv[] = {path.data(), seconds.data(), nullptr};
        // glibc's posix_spawn returns once the child runs the new program.
        if (posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = 0;
    }
    ~Child() { end(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    // Ends and reaps it: no process has its pid any more.
    void end() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
};

}  // namespace rondu::test
