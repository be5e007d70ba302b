#pragma once
// Turning a pack into a scheme folder: read, map, decode, shape, and write
// DIR/NAME/ with the five wave files and whatever more the pack has (keys/,
// variants, release sounds), all or nothing.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "packs/Audio.h"
#include "packs/PackSource.h"
#include "packs/SchemeWriter.h"

namespace rondu::packs {

struct ImportOptions {
    std::string name;                  // "" for the pack's own name
    std::filesystem::path soundDir;
    bool force = false;                // replace an existing scheme of that name
    // The pack's own loudness, each sound as it is but for a source that
    // clips; by default the whole pack is brought to the bundled schemes'.
    bool keepLevel = false;
    // A scheme whose pack has no mouse sounds takes the default scheme's
    // (soundDir's IncrediMail), where that has them.
    bool defaultMouse = true;
    // Called as each of the pack's sound files has been decoded (or left
    // out): done of total, done counting from 1.
    std::function<void(std::size_t done, std::size_t total)> progress;
};

struct ImportResult {
    std::string schemeName;
    std::filesystem::path folder;
    std::vector<std::string> lines;    // which source went to which file, and what was changed
};

// PackError for anything wrong with the pack (the message names the pack
// file); SchemeDirError for anything the sound folder refuses. Nothing is
// left in soundDir on either. Writing the scheme first removes what a run
// of the same name that was killed while writing left beside it.
ImportResult importPack(const PackSource& source, const AudioDecoder& decoder, const ImportOptions& options);

}  // namespace rondu::packs
