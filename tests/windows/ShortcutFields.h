#pragma once
// Reads a shortcut (.lnk) back through the shell's own IShellLinkW, for the
// Wine checks of the shortcuts the program and its setup write. The caller
// has COM initialised on its thread.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>

namespace rondu::test {

struct ShortcutFields {
    bool loaded = false;
    std::wstring target, workingFolder;
};

inline ShortcutFields readShortcut(const std::wstring& path) {
    ShortcutFields fields;
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return fields;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        wchar_t text[MAX_PATH * 2] = {};
        if (SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
            fields.loaded = true;
            if (SUCCEEDED(link->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH))) fields.target = text;
            text[0] = L'\0';
            if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH * 2))) fields.workingFolder = text;
        }
        file->Release();
    }
    link->Release();
    return fields;
}

}  // namespace rondu::test
