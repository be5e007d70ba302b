#pragma once
// Processes as /proc shows them: the program a process runs, by the file
// name of its executable, and the programs this user runs now.
#include <string>
#include <string_view>
#include <vector>

namespace rondu::platform::linux_ {

// The file name of the process's executable; its kernel name (comm, at most
// 15 characters) where the executable cannot be read; "" without such a
// process.
std::string nameOfProcess(unsigned long pid);

// Whether a name can be kept in the settings: a list separated by '|', one
// setting on one line.
bool usableProgramName(std::string_view name);

// The programs this user's processes run, each once, in alphabetical order;
// processes whose executable cannot be read (another user's, the kernel's)
// are left out.
std::vector<std::string> runningProgramsOfThisUser(const std::string& proc = "/proc");

}  // namespace rondu::platform::linux_
