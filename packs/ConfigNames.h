#pragma once
// The file names a pack's configuration may have, the first found is read;
// the settings window takes a chosen one for the pack's folder.
#include <array>
#include <string_view>

namespace rondu::packs {

inline constexpr std::array<std::string_view, 2> kConfigNames = {"config.json", "config.txt"};

}  // namespace rondu::packs
