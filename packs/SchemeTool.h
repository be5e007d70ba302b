#pragma once
// The rondu-scheme command line, the same on every system: the arguments,
// the messages and the exit status. What differs (how a pack is opened, the
// decoder, where the sound folder is, how a folder is listed) comes in
// through ToolSystem.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "packs/Audio.h"
#include "packs/PackSource.h"
#include "platform/Folders.h"

namespace rondu::packs {

inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

struct ToolSystem {
    // Opens a folder or an archive; PackError when it is neither.
    std::function<std::unique_ptr<PackSource>(const std::filesystem::path&)> openPack;
    const AudioDecoder* decoder = nullptr;
    std::filesystem::path defaultSoundDir;
    // The system's folder listing, the one the program's scheme submenu uses.
    platform::ListedFolders::List listFolder = nullptr;
};

int runSchemeTool(const std::vector<std::string>& args, const ToolSystem& system, std::ostream& out,
                  std::ostream& err);

}  // namespace rondu::packs
