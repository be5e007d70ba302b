#pragma once
// The pack formats, one reader per file. Each looks at the pack's file
// names and parsed configuration and either does not recognise the pack
// (nullopt), or maps it, or throws PackError naming what is wrong.
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "packs/PackInput.h"
#include "packs/PackMap.h"

namespace rondu::packs {

using Json = nlohmann::json;

std::optional<PackMap> readMechvibes(const PackInput& pack, const Json& config);
std::optional<PackMap> readMechvibesDX(const PackInput& pack, const Json& config);
std::optional<PackMap> readThock(const PackInput& pack, const Json& config);
std::optional<PackMap> readBucklespring(const PackInput& pack);

// "1e-1.wav": a press file of a bucklespring folder.
bool isBucklespringPressFile(std::string_view name);

// Recognises the pack's format and maps it; PackError when no format fits.
PackMap readPack(const PackInput& pack);

}  // namespace rondu::packs
