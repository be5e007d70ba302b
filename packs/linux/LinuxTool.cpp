// rondu-scheme's Linux parts: packs are folders or zips (libzip), audio goes
// through libsndfile, and the sound folder is the per-user one when the
// program is installed beside its bundled schemes.
#include "packs/linux/LinuxTool.h"

#include <cstdlib>

#include "packs/ZipSource.h"
#include "packs/linux/SndfileDecoder.h"
#include "platform/linux/FolderListing.h"

namespace rondu::packs {
namespace {

namespace fs = std::filesystem;

// Installed (bin/rondu-scheme) when share/rondu/sound sits beside bin/.
bool installed() {
    std::error_code ec;
    const auto self = fs::read_symlink("/proc/self/exe", ec);
    return !ec && fs::is_directory(self.parent_path().parent_path() / "share" / "rondu" / "sound", ec);
}

}  // namespace

fs::path linuxSoundDir(bool installed, const char* xdgDataHome, const char* home) {
    if (!installed) return "sound";
    if (xdgDataHome && xdgDataHome[0] == '/') return fs::path(xdgDataHome) / "rondu" / "sound";
    return fs::path(home ? home : "") / ".local" / "share" / "rondu" / "sound";
}

ToolSystem linuxToolSystem() {
    static const SndfileDecoder decoder;
    ToolSystem system;
    system.decoder = &decoder;
    system.defaultSoundDir = linuxSoundDir(installed(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    system.listFolder = platform::linux_::listFolder;
    system.openPack = [](const fs::path& path) {
        std::error_code ec;
        return fs::is_regular_file(path, ec) ? openZipPack(path) : openFolderPack(path);
    };
    return system;
}

}  // namespace rondu::packs
