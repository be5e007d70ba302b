// rondu-scheme.exe: packs are folders or zips (libzip, compiled in), audio
// goes through PortableDecoder, and the sound folder is the one beside the
// program, which rondu.exe reads.
#include <windows.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "packs/PackMap.h"
#include "packs/PortableDecoder.h"
#include "packs/SchemeTool.h"
#include "packs/ZipSource.h"
#include "platform/win32/FolderListing.h"
#include "base/win32/WideText.h"

namespace {

namespace fs = std::filesystem;

fs::path besideProgram() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return fs::path(path).parent_path();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    using namespace rondu::packs;
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(rondu::base::utf8(argv[i]));
    static const PortableDecoder decoder;
    ToolSystem system;
    system.decoder = &decoder;
    system.defaultSoundDir = besideProgram() / "sound";
    system.listFolder = rondu::platform::win32::listFolder;
    system.openPack = [](const fs::path& path) {
        std::error_code ec;
        return fs::is_regular_file(path, ec) ? openZipPack(path) : openFolderPack(path);
    };
    return runSchemeTool(args, system, std::cout, std::cerr);
}
