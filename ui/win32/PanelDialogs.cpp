#include "ui/win32/PanelDialogs.h"

#include <commdlg.h>

#include <cstring>
#include <string_view>

#include "platform/win32/WideText.h"
#include "schemes/PackConfigFiles.h"

namespace rondu::ui::win32 {

using platform::win32::utf8;
using platform::win32::wide;

std::string choosePack(HWND owner, const std::string& caption) {
    std::wstring file(32768, L'\0');
    const std::wstring title = wide(caption);
    // The filter names its own patterns, in any language: the zips and every
    // configuration name the importer reads.
    std::wstring shown = L"*.zip", patterns = L"*.zip";
    for (const std::string_view name : schemes::kPackConfigFiles) {
        shown += L"; " + wide(name);
        patterns += L';' + wide(name);
    }
    const std::wstring filter = shown + L'\0' + patterns + L'\0';
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = title.c_str();
    // The program finds config\ and sound\ from its current folder: the
    // picker must not change it.
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) return {};
    file.resize(std::wcslen(file.c_str()));
    return utf8(file);
}

bool confirm(HWND owner, const std::string& caption, const std::string& question) {
    return MessageBoxW(owner, wide(question).c_str(), wide(caption).c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace rondu::ui::win32
