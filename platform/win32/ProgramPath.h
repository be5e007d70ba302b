#pragma once
// Where this program's executable lies (GetModuleFileNameW), for what comes
// with it: the Startup shortcut's target, rondu-scheme.exe beside it.
#include <string>

namespace rondu::platform::win32 {

// The full path of the running executable; "" if the system could not say.
std::wstring programPath();
// Its folder, without a trailing backslash.
std::wstring programFolder();

}  // namespace rondu::platform::win32
