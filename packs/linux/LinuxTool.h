#pragma once
#include <filesystem>

#include "packs/SchemeTool.h"

namespace rondu::packs {

// What rondu-scheme uses on Linux: folders and zips (libzip), libsndfile,
// and the sound folder of linuxSoundDir.
ToolSystem linuxToolSystem();

// The sound folder Rondu reads: for an installed program the per-user one
// that its launcher prepares ($XDG_DATA_HOME/rondu/sound, an absolute
// XDG_DATA_HOME only, else ~/.local/share/rondu/sound), otherwise "sound"
// in the working folder (the build tree's runtime folder).
std::filesystem::path linuxSoundDir(bool installed, const char* xdgDataHome, const char* home);

}  // namespace rondu::packs
