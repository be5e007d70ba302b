// The scheme tool's process on the real API, with this program itself as the
// child (run with --child): arguments that arrive as they were given, output
// read without waiting and split into lines, the end told once and last,
// stopping at once; and the settings window's other errands, the running
// programs and the Recycle Bin.
// The system comes first: windows.h turns some of its names into macros.
#include "platform/win32/SchemeToolProcess.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/ProgramPath.h"
#include "base/win32/WideText.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using rondu::platform::System;
using rondu::platform::win32::commandLine;
using rondu::platform::win32::programPath;
using rondu::platform::win32::SchemeToolProcess;
using rondu::base::utf8;
using rondu::base::wide;

std::vector<std::wstring> splitCommandLine(const wchar_t* line) {
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(line, &count);
    std::vector<std::wstring> split(args, args + (args ? count : 0));
    LocalFree(args);
    return split;
}

// The child's part, chosen by its first argument after --child:
//   echo ARGS...  each argument on a line of stdout, the current folder on
//                 stderr, exit code 3;
//   flood N       N numbered lines on stdout and on stderr, the last of
//                 stdout without its line end, exit code 0;
//   wait          sleeps for a minute;
//   window [tool] shows a window of its own (a tool window: a palette, no
//                 program's), says "shown" on stdout and keeps it for a minute.
int child(const std::vector<std::wstring>& args) {
    // The line ends as written, not as the C runtime's text mode makes them.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const std::wstring what = args.size() > 2 ? args[2] : L"";
    if (what == L"echo") {
        for (std::size_t i = 3; i < args.size(); ++i) std::printf("%s\r\n", utf8(args[i]).c_str());
        wchar_t folder[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, folder);
        std::fprintf(stderr, "%s\n", utf8(folder).c_str());
        return 3;
    }
    if (what == L"flood" && args.size() == 4) {
        const int lines = std::stoi(args[3]);
        for (int i = 0; i < lines; ++i) {
            std::printf(i + 1 < lines ? "line %d\r\n" : "line %d", i);
            std::fprintf(stderr, "err %d\n", i);
        }
        return 0;
    }
    if (what == L"wait") Sleep(60000);
    if (what == L"window") {
        const bool tool = args.size() > 3 && args[3] == L"tool";
        HWND window = CreateWindowExW(tool ? WS_EX_TOOLWINDOW : 0, L"STATIC", L"child", WS_OVERLAPPEDWINDOW, 0, 0,
                                      200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!window) return 1;
        ShowWindow(window, SW_SHOWNORMAL);
        std::printf("shown\r\n");
        std::fflush(stdout);
        for (const ULONGLONG end = GetTickCount64() + 60000; GetTickCount64() < end;) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        }
        return 0;
    }
    return 1;
}

// Reads until the end, for at most 30 seconds; what came, all of it.
template <typename Read>
System::ToolOutput readToEnd(Read read) {
    System::ToolOutput all;
    for (int i = 0; i < 3000 && !all.ended; ++i) {
        System::ToolOutput some = read();
        all.out.insert(all.out.end(), some.out.begin(), some.out.end());
        all.err.insert(all.err.end(), some.err.begin(), some.err.end());
        all.ended = some.ended;
        all.exitCode = some.exitCode;
        if (!all.ended) Sleep(10);
    }
    return all;
}

std::wstring self() { return programPath(); }

std::wstring selfName() {
    const std::wstring path = self();
    return path.substr(path.find_last_of(L"\\/") + 1);
}

// How many processes run this program's executable now.
int running(const std::wstring& name) {
    int count = 0;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        count += lstrcmpiW(entry.szExeFile, name.c_str()) == 0;
    CloseHandle(snapshot);
    return count;
}

TEST(SchemeToolProcess, ArgumentsArriveAsTheyWereGivenInTheProgramsFolder) {
    const std::vector<std::string> args = {
        "import", "plain", "", "with space", "tab\there", "quote\"inside", "\"quoted\"", "trailing\\",
        "C:\\Program Files\\my pack\\", "back\\\\\"slash", "two\\\\", "a\\b c\\\\d", "--", "音效 包.zip", "-x",
    };
    std::vector<std::wstring> wideArgs;
    for (const std::string& arg : args) wideArgs.push_back(wide(arg));
    const std::wstring program = L"C:\\Some Folder\\rondu-scheme.exe";
    std::vector<std::wstring> split = splitCommandLine(commandLine(program, wideArgs).c_str());
    ASSERT_EQ(split.size(), args.size() + 1);
    EXPECT_EQ(split[0], program);
    for (std::size_t i = 0; i < args.size(); ++i) EXPECT_EQ(utf8(split[i + 1]), args[i]) << "argument " << i;

    // And through a real child, in this program's current folder.
    SchemeToolProcess tool;
    std::string problem;
    std::vector<std::string> childArgs = {"--child", "echo"};
    childArgs.insert(childArgs.end(), args.begin(), args.end());
    ASSERT_TRUE(tool.start(self(), childArgs, problem)) << problem;
    const System::ToolOutput output = readToEnd([&] { return tool.read(); });
    ASSERT_TRUE(output.ended);
    EXPECT_EQ(output.exitCode, 3);
    EXPECT_EQ(output.out, args);
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    EXPECT_EQ(output.err, std::vector<std::string>{utf8(folder)});
}

// More than a pipe holds, so the child waits on the reads: every line in
// order, the last one without its line end too, and the end after them.
TEST(SchemeToolProcess, OutputComesInLinesWithoutWaitingAndTheEndComesLastAndOnce) {
    SchemeToolProcess tool;
    std::string problem;
    ASSERT_TRUE(tool.start(self(), {"--child", "flood", "20000"}, problem)) << problem;
    const System::ToolOutput output = readToEnd([&] { return tool.read(); });
    ASSERT_TRUE(output.ended);
    EXPECT_EQ(output.exitCode, 0);
    ASSERT_EQ(output.out.size(), 20000u);
    ASSERT_EQ(output.err.size(), 20000u);
    for (int i = 0; i < 20000; i += 997) {
        EXPECT_EQ(output.out[static_cast<std::size_t>(i)], "line " + std::to_string(i));
        EXPECT_EQ(output.err[static_cast<std::size_t>(i)], "err " + std::to_string(i));
    }
    EXPECT_EQ(output.out.back(), "line 19999");
    const System::ToolOutput after = tool.read();
    EXPECT_FALSE(after.ended) << "the end is told once";
    EXPECT_TRUE(after.out.empty() && after.err.empty());
}

TEST(SchemeToolProcess, AReadNeverWaitsAndStoppingEndsTheChildAtOnce) {
    const int before = running(selfName());
    SchemeToolProcess tool;
    std::string problem;
    ASSERT_TRUE(tool.start(self(), {"--child", "wait"}, problem)) << problem;
    EXPECT_EQ(running(selfName()), before + 1);
    const ULONGLONG start = GetTickCount64();
    const System::ToolOutput quiet = tool.read();
    EXPECT_LT(GetTickCount64() - start, 1000u);
    EXPECT_FALSE(quiet.ended);
    EXPECT_TRUE(quiet.out.empty());

    tool.stop();
    for (int i = 0; i < 100 && running(selfName()) > before; ++i) Sleep(20);
    EXPECT_EQ(running(selfName()), before);
    EXPECT_FALSE(tool.read().ended) << "nothing runs";

    // A start while one runs stops that one first.
    ASSERT_TRUE(tool.start(self(), {"--child", "wait"}, problem)) << problem;
    ASSERT_TRUE(tool.start(self(), {"--child", "echo", "second"}, problem)) << problem;
    EXPECT_EQ(readToEnd([&] { return tool.read(); }).out, std::vector<std::string>{"second"});
    for (int i = 0; i < 100 && running(selfName()) > before; ++i) Sleep(20);
    EXPECT_EQ(running(selfName()), before);
}

TEST(SchemeToolProcess, AMissingProgramIsRefusedWithItsPath) {
    SchemeToolProcess tool;
    std::string problem;
    EXPECT_FALSE(tool.start(L"C:\\nowhere at all\\rondu-scheme.exe", {"import"}, problem));
    EXPECT_NE(problem.find("C:\\nowhere at all\\rondu-scheme.exe"), std::string::npos) << problem;
    EXPECT_FALSE(tool.read().ended);
}

// The build puts rondu-scheme.exe beside this program, as beside rondu.exe.
TEST(Win32System, TheSchemeToolIsTheOneBesideTheProgram) {
    rondu::platform::win32::Win32System system;
    std::string problem;
    ASSERT_TRUE(system.startSchemeTool({"--help"}, problem)) << problem;
    const System::ToolOutput all = readToEnd([&] { return system.readSchemeTool(); });
    ASSERT_TRUE(all.ended);
    EXPECT_EQ(all.exitCode, 0);
    ASSERT_FALSE(all.out.empty());
    EXPECT_EQ(all.out.front().rfind("usage: rondu-scheme import PACK", 0), 0u) << all.out.front();
}

// The programs offered are those with a window a user would call a
// program's: this program is no other to be quiet in, one without a window
// or with only a tool window is none, and a name that runs twice is listed once.
TEST(Win32System, RunningProgramsAreOthersWithAWindowEachOnceInOrder) {
    rondu::platform::win32::Win32System system;
    const std::string name = utf8(selfName());
    auto listed = [&] {
        const std::vector<std::string> names = system.runningPrograms();
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return CompareStringOrdinal(wide(a).c_str(), -1, wide(b).c_str(), -1, TRUE) == CSTR_LESS_THAN;
        }));
        return std::count_if(names.begin(), names.end(), [&](const std::string& n) {
            return CompareStringOrdinal(wide(n).c_str(), -1, wide(name).c_str(), -1, TRUE) == CSTR_EQUAL;
        });
    };
    EXPECT_EQ(listed(), 0);
    // Each says when its window is on screen.
    auto shown = [](SchemeToolProcess& child) {
        System::ToolOutput output;
        for (int i = 0; i < 300 && output.out.empty() && !output.ended; ++i) {
            output = child.read();
            if (output.out.empty()) Sleep(50);
        }
        return !output.out.empty() && output.out.front() == "shown";
    };
    SchemeToolProcess windowless, palette, first, second;
    std::string problem;
    ASSERT_TRUE(windowless.start(self(), {"--child", "wait"}, problem)) << problem;
    ASSERT_TRUE(palette.start(self(), {"--child", "window", "tool"}, problem)) << problem;
    ASSERT_TRUE(shown(palette));
    EXPECT_EQ(listed(), 0);
    ASSERT_TRUE(first.start(self(), {"--child", "window"}, problem)) << problem;
    ASSERT_TRUE(second.start(self(), {"--child", "window"}, problem)) << problem;
    ASSERT_TRUE(shown(first) && shown(second));
    EXPECT_EQ(listed(), 1);
}

TEST(Win32System, AFolderMovedToTheTrashIsGoneFromItsPlace) {
    CreateDirectoryW(L"Trash Me", nullptr);
    CreateDirectoryW(L"Trash Me\\inside", nullptr);
    std::ofstream("Trash Me/inside/letter.wav") << "RIFF";
    rondu::platform::win32::Win32System system;
    EXPECT_TRUE(system.moveToTrash("Trash Me"));
    EXPECT_EQ(GetFileAttributesW(L"Trash Me"), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(system.moveToTrash("Trash Me")) << "nothing is there any more";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::wstring> args = splitCommandLine(GetCommandLineW());
    if (args.size() > 1 && args[1] == L"--child") return child(args);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
