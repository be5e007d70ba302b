#pragma once
// Pack archives (.zip) through libzip, on both systems.
#include <filesystem>
#include <memory>

#include "packs/PackSource.h"

namespace rondu::packs {

// PackError when the file is no zip archive, has more than kMaxPackFiles
// entries, or unpacks to more than kMaxPackBytes.
std::unique_ptr<PackSource> openZipPack(const std::filesystem::path& archive);

}  // namespace rondu::packs
