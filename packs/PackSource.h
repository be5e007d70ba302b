#pragma once
// Where a pack's files come from: a folder, or an archive. Names are
// relative and '/' separated; reading is bounded.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rondu::packs {

class PackSource {
public:
    virtual ~PackSource() = default;
    // The folder's name, or the archive's without ".zip": the pack's name when it gives none.
    virtual std::string folderName() const = 0;
    // Every file, relative to the folder or the archive's top.
    virtual std::vector<std::string> names() const = 0;
    // The bytes of one file; PackError naming it when it is larger than maxBytes or unreadable.
    virtual std::string read(const std::string& name, std::uint64_t maxBytes) const = 0;
};

// A pack folder. Links that lead out of the folder are refused (PackError),
// in the listing and on reading.
std::unique_ptr<PackSource> openFolderPack(const std::filesystem::path& folder);

}  // namespace rondu::packs
