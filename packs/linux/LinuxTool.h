#pragma once
#include "packs/SchemeTool.h"

namespace rondu::packs {

// What rondu-scheme uses on Linux: folders and zips (libzip), libsndfile,
// and the sound folder of linuxSoundDir.
ToolSystem linuxToolSystem();

}  // namespace rondu::packs
