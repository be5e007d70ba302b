#pragma once
// The pack formats: one table says what each is called, what in a pack tells
// it apart, and which reader maps it. The reading order, rondu-scheme's help
// and its "not a pack" messages all come from the table.
#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "packs/PackInput.h"
#include "packs/PackMap.h"
#include "schemes/PackConfigFiles.h"

namespace rondu::packs {

using Json = nlohmann::json;

// One reader per file. Each is called only for a pack the table recognises
// as its format (the configuration is null for a format without one), and
// maps it or throws PackError naming what is wrong.
PackMap readMechvibes(const PackInput& pack, const Json& config);
PackMap readMechvibesDX(const PackInput& pack, const Json& config);
PackMap readThock(const PackInput& pack, const Json& config);
PackMap readBucklespring(const PackInput& pack, const Json& config);

// "1e-1.wav": a press file of a bucklespring folder.
bool isBucklespringPressFile(std::string_view name);

struct PackFormat {
    std::string_view name;
    // A configuration with any of these members is of this format; a format
    // with no members has no configuration and is told by its key files.
    std::array<std::string_view, 2> members;
    bool (*isKeyFile)(std::string_view name);
    std::string_view keyFiles;  // those files as people call them
    PackMap (*read)(const PackInput& pack, const Json& config);
};

// Tried in this order, the first that recognises the pack reads it.
// MechvibesDX grew out of Mechvibes, and a DX configuration may still carry
// the "defines" of the pack it was made from: its own members are the ones
// DX plays, and Mechvibes recognises any configuration with "defines", so
// the narrower format is asked first. The others share no member.
inline constexpr PackFormat kPackFormats[] = {
    {"MechvibesDX", {"definitions", "defs"}, nullptr, "", readMechvibesDX},
    {"Mechvibes", {"defines"}, nullptr, "", readMechvibes},
    {"Thock", {"sounds"}, nullptr, "", readThock},
    {"bucklespring", {}, isBucklespringPressFile, "XX-1.wav key files", readBucklespring},
};

// "MechvibesDX    config.json with \"definitions\" or \"defs\"" and so on,
// one line per format in the reading order, for rondu-scheme --help.
std::string describePackFormats(std::string_view indent, std::size_t nameWidth);

// Recognises the pack's format and maps it; PackError when no format fits.
PackMap readPack(const PackInput& pack);

}  // namespace rondu::packs
