#pragma once
// The settings window's dialogs, owned by it: the pack picker and a question.
#include <windows.h>

#include <string>

namespace rondu::ui::win32 {

// The system's file picker for a pack (a .zip or a pack's config.json),
// owned by owner; "" when the user cancelled.
std::string choosePack(HWND owner, const std::string& caption);
// A question with Yes and No, owned by owner: true for Yes.
bool confirm(HWND owner, const std::string& caption, const std::string& question);

}  // namespace rondu::ui::win32
