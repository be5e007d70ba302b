#pragma once
// A child program whose output is read while it runs: the system seam's
// scheme tool (rondu-scheme.exe, which imports packs for the settings
// window) on the real API:
//  - the command line quoted as CommandLineToArgvW and the C runtime split
//    it, so that a path with spaces, quotes or backslashes arrives intact;
//  - CreateProcessW in this program's current folder, stdout and stderr on
//    anonymous pipes, stdin the null device, no console window;
//  - reads that never wait (PeekNamedPipe, then ReadFile of what is there),
//    split into lines without their "\r\n"; the end and the exit code are
//    told once the process has ended and both pipes are drained;
//  - stopping with TerminateProcess, at once.
// Made, read and stopped on one thread, the user-interface thread.
#include <string>
#include <vector>

#include "platform/System.h"

namespace rondu::platform::win32 {

// The command line that hands args to program as they are.
std::wstring commandLine(const std::wstring& program, const std::vector<std::wstring>& args);

class SchemeToolProcess {
public:
    SchemeToolProcess() = default;
    ~SchemeToolProcess();
    SchemeToolProcess(const SchemeToolProcess&) = delete;
    SchemeToolProcess& operator=(const SchemeToolProcess&) = delete;

    // Starts program (a full path) with args (UTF-8); one still running is
    // stopped first. False, with the reason in problem, when it could not.
    bool start(const std::wstring& program, const std::vector<std::string>& args, std::string& problem);
    // The lines written since the last read; once it has ended, the end and
    // its exit code (told once: the next read finds nothing running).
    System::ToolOutput read();
    void stop();

private:
    struct Pipe {
        void* handle = nullptr;  // the read end; null once the writer closed it and it is empty
        std::string partial;     // a line not yet ended
    };
    // Reads what is waiting now; false when more was left than one read takes.
    bool drain(Pipe& pipe, std::vector<std::string>& lines);
    static void flush(Pipe& pipe, std::vector<std::string>& lines);
    void closeHandles();

    void* process_ = nullptr;
    Pipe out_, err_;
};

}  // namespace rondu::platform::win32
