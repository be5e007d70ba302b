#pragma once
// rondu-scheme as a child process: found beside the running program (the
// build's runtime folder, the package's /usr/bin), started with posix_spawn
// in the program's own folder, its stdout and stderr read through pipes
// without ever waiting, and ended with SIGKILL when stopped. One runs at a
// time; a second start stops the first.
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/System.h"

namespace rondu::platform::linux_ {

inline constexpr const char* kSchemeToolName = "rondu-scheme";

class SchemeToolProcess {
public:
    SchemeToolProcess() = default;
    ~SchemeToolProcess() { stop(); }
    SchemeToolProcess(const SchemeToolProcess&) = delete;
    SchemeToolProcess& operator=(const SchemeToolProcess&) = delete;

    // tool: the program's path; empty, the one beside this program.
    bool start(const std::vector<std::string>& args, std::string& problem, std::string tool = {});
    System::ToolOutput read();
    void stop();

private:
    struct Stream {
        int fd = -1;
        std::string pending;  // a line not yet ended
    };
    void drain(Stream& stream, std::vector<std::string>& lines, bool final);

    pid_t pid_ = -1;
    Stream out_, err_;
};

// The folder of the running program's executable, ending in '/'.
std::string folderOfThisProgram();

}  // namespace rondu::platform::linux_
