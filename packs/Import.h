#pragma once
// Turning a pack into a scheme folder: read, map, decode, shape, and write
// DIR/NAME/ with the five wave files and whatever more the pack has (keys/,
// variants, release sounds), all or nothing.
#include <filesystem>
#include <string>
#include <vector>

#include "packs/Audio.h"
#include "packs/PackSource.h"

namespace rondu::packs {

struct ImportOptions {
    std::string name;                  // "" for the pack's own name
    std::filesystem::path soundDir;
    bool force = false;                // replace an existing scheme of that name
};

struct ImportResult {
    std::string schemeName;
    std::filesystem::path folder;
    std::vector<std::string> lines;    // which source went to which file, and what was changed
};

// PackError for anything wrong with the pack (the message names the pack
// file); SchemeDirError for anything the sound folder refuses. Nothing is
// left in soundDir on either.
ImportResult importPack(const PackSource& source, const AudioDecoder& decoder, const ImportOptions& options);

class SchemeDirError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace rondu::packs
