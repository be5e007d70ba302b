#pragma once
// The file names a pack's configuration may have, the first found is read.
// rondu-scheme reads them; the program's settings window offers them in its
// pack picker and takes a chosen one for the pack's folder, so both sides
// agree on them here, below the program and the import program alike.
#include <array>
#include <string_view>

namespace rondu::schemes {

inline constexpr std::array<std::string_view, 2> kPackConfigFiles = {"config.json", "config.txt"};

}  // namespace rondu::schemes
