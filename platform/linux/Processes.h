#pragma once
// Processes as /proc shows them: the program a process runs, by the file
// name of its executable.
#include <string>
#include <string_view>

namespace rondu::platform::linux_ {

// The file name of the process's executable; its kernel name (comm, at most
// 15 characters) where the executable cannot be read; "" without such a
// process.
std::string nameOfProcess(unsigned long pid);

// Whether a name can be kept in the settings: a list separated by '|', one
// setting on one line.
bool usableProgramName(std::string_view name);

}  // namespace rondu::platform::linux_
