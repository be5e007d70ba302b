// Recognises a pack's format from its files: a configuration with
// "definitions" or "defs" is MechvibesDX, with "defines" Mechvibes, with
// "sounds" Thock; no configuration and "XX-1.wav" files is bucklespring.
#include "packs/Formats.h"
#include "packs/Json.h"
#include "packs/Limits.h"

namespace rondu::packs {

PackMap readPack(const PackInput& pack) {
    if (pack.configName.empty()) {
        if (auto map = readBucklespring(pack)) return *map;
        throw PackError("no config.json, config.txt or XX-1.wav key files: not a pack format rondu-scheme knows");
    }
    if (pack.configText.size() > kMaxConfigBytes)
        throw PackError(pack.configName + ": larger than " + std::to_string(kMaxConfigBytes >> 10) + " KiB");
    const Json config = parseLenientJson(pack.configText, pack.configName);
    for (auto reader : {readMechvibesDX, readMechvibes, readThock})
        if (auto map = reader(pack, config)) return *map;
    throw PackError(pack.configName + ": not a pack format rondu-scheme knows (no \"defines\", \"definitions\", \"defs\" or \"sounds\")");
}

}  // namespace rondu::packs
