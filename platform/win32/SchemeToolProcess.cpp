#include "platform/win32/SchemeToolProcess.h"

#include <windows.h>

#include "platform/win32/ProgramPath.h"
#include "base/win32/WideText.h"
#include "platform/win32/Win32System.h"

namespace rondu::platform::win32 {
using base::wide;
using base::utf8;

namespace {

// How much one read takes from a pipe at the most; the rest waits for the
// next, so that a tool that writes without end cannot hold the event loop.
constexpr DWORD kMostPerRead = 1 << 20;

HANDLE handle(void* h) { return static_cast<HANDLE>(h); }

void closeHandle(void*& h) {
    if (h) CloseHandle(handle(h));
    h = nullptr;
}

// The system's sentence for an error code, without its line end.
std::string systemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text ? text : L"", length);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
        message.pop_back();
    if (message.empty()) return "error " + std::to_string(error);
    return utf8(message);
}

// One argument as the C runtime and CommandLineToArgvW read it back:
// quoted when it is empty or holds a blank or a quote; inside the quotes a
// quote is escaped with a backslash, and so is each backslash that comes
// right before a quote, the closing one included.
void appendArgument(std::wstring& line, const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += arg;
        return;
    }
    line += L'"';
    for (auto it = arg.begin();; ++it) {
        std::size_t backslashes = 0;
        while (it != arg.end() && *it == L'\\') ++it, ++backslashes;
        if (it == arg.end()) {
            line.append(backslashes * 2, L'\\');
            break;
        }
        if (*it == L'"') line.append(backslashes * 2 + 1, L'\\');
        else line.append(backslashes, L'\\');
        line += *it;
    }
    line += L'"';
}

}  // namespace

std::wstring commandLine(const std::wstring& program, const std::vector<std::wstring>& args) {
    // The program's name is read up to the next quote, without escapes; a
    // Windows path holds no quote.
    std::wstring line = L"\"" + program + L"\"";
    for (const std::wstring& arg : args) {
        line += L' ';
        appendArgument(line, arg);
    }
    return line;
}

SchemeToolProcess::~SchemeToolProcess() { stop(); }

bool SchemeToolProcess::start(const std::wstring& program, const std::vector<std::string>& args,
                              std::string& problem) {
    stop();
    if (GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES) {
        problem = utf8(program) + ": " + systemMessage(GetLastError());
        return false;
    }
    // The child inherits the pipes' write ends and the null device; the read
    // ends stay here alone, so that a pipe breaks when the child has ended.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
    if (!CreatePipe(&outRead, &outWrite, &inherited, 0)) {
        problem = systemMessage(GetLastError());
        return false;
    }
    if (!CreatePipe(&errRead, &errWrite, &inherited, 0)) {
        problem = systemMessage(GetLastError());
        CloseHandle(outRead), CloseHandle(outWrite);
        return false;
    }
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    HANDLE nothing = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING,
                                 0, nullptr);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nothing == INVALID_HANDLE_VALUE ? nullptr : nothing;
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    std::vector<std::wstring> wideArgs;
    for (const std::string& arg : args) wideArgs.push_back(wide(arg));
    std::wstring line = commandLine(program, wideArgs);
    PROCESS_INFORMATION started{};
    // No current folder given: the child's is this program's, where the
    // relative paths of the arguments point.
    const BOOL made = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                     nullptr, &startup, &started);
    const DWORD error = GetLastError();
    CloseHandle(outWrite), CloseHandle(errWrite);
    if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
    if (!made) {
        CloseHandle(outRead), CloseHandle(errRead);
        problem = utf8(program) + ": " + systemMessage(error);
        return false;
    }
    CloseHandle(started.hThread);
    process_ = started.hProcess;
    out_ = {outRead, {}};
    err_ = {errRead, {}};
    return true;
}

System::ToolOutput SchemeToolProcess::read() {
    System::ToolOutput output;
    if (!process_) return output;
    // Asked before the pipes are read: once it has ended, all it wrote is
    // in them, and what one drain empties is the whole of it.
    const bool ended = WaitForSingleObject(handle(process_), 0) == WAIT_OBJECT_0;
    const bool outDrained = drain(out_, output.out);
    const bool errDrained = drain(err_, output.err);
    if (!ended || !outDrained || !errDrained) return output;
    flush(out_, output.out);
    flush(err_, output.err);
    DWORD code = 0;
    GetExitCodeProcess(handle(process_), &code);
    output.ended = true;
    output.exitCode = static_cast<int>(code);
    closeHandles();
    return output;
}

bool SchemeToolProcess::drain(Pipe& pipe, std::vector<std::string>& lines) {
    DWORD taken = 0;
    while (pipe.handle) {
        DWORD available = 0;
        if (!PeekNamedPipe(handle(pipe.handle), nullptr, 0, nullptr, &available, nullptr)) {
            closeHandle(pipe.handle);  // broken: the writer is gone and nothing is left
            break;
        }
        if (available == 0) break;
        if (taken >= kMostPerRead) return false;
        std::string chunk(available, '\0');
        DWORD got = 0;
        if (!ReadFile(handle(pipe.handle), chunk.data(), available, &got, nullptr)) {
            closeHandle(pipe.handle);
            break;
        }
        taken += got;
        pipe.partial.append(chunk, 0, got);
        for (std::size_t end; (end = pipe.partial.find('\n')) != std::string::npos;) {
            std::string lineRead = pipe.partial.substr(0, end);
            pipe.partial.erase(0, end + 1);
            if (!lineRead.empty() && lineRead.back() == '\r') lineRead.pop_back();
            lines.push_back(std::move(lineRead));
        }
    }
    return true;
}

// The last line, when the tool did not end it.
void SchemeToolProcess::flush(Pipe& pipe, std::vector<std::string>& lines) {
    if (!pipe.partial.empty() && pipe.partial.back() == '\r') pipe.partial.pop_back();
    if (!pipe.partial.empty()) lines.push_back(std::move(pipe.partial));
    pipe.partial.clear();
}

void SchemeToolProcess::stop() {
    if (process_) TerminateProcess(handle(process_), 1);
    closeHandles();
}

void SchemeToolProcess::closeHandles() {
    closeHandle(process_);
    closeHandle(out_.handle);
    closeHandle(err_.handle);
    out_.partial.clear();
    err_.partial.clear();
}

// The tool lies beside the program: the zip, the setup program and the
// build all put it there.
bool Win32System::startSchemeTool(const std::vector<std::string>& args, std::string& problem) {
    if (!tool_) tool_ = std::make_unique<SchemeToolProcess>();
    return tool_->start(programFolder() + L"\\rondu-scheme.exe", args, problem);
}

System::ToolOutput Win32System::readSchemeTool() { return tool_ ? tool_->read() : ToolOutput{}; }

void Win32System::stopSchemeTool() {
    if (tool_) tool_->stop();
}

}  // namespace rondu::platform::win32
