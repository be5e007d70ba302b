// Pack folders on any system std::filesystem serves: every file below the
// folder, symbolic links allowed only when they stay inside it.
#include <fstream>

#include "packs/Limits.h"
#include "packs/PackMap.h"
#include "packs/PackPaths.h"
#include "packs/PackSource.h"

namespace rondu::packs {
namespace {

namespace fs = std::filesystem;

class FolderSource : public PackSource {
public:
    explicit FolderSource(const fs::path& folder) {
        std::error_code ec;
        root_ = fs::canonical(folder, ec);
        if (ec || !fs::is_directory(root_)) throw PackError("not a folder or .zip file", reason::kNotAPack);
    }

    std::string folderName() const override { return utf8Text(root_.filename()); }

    std::vector<std::string> names() const override {
        std::vector<std::string> names;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (names.size() > kMaxPackFiles)
                throw PackError("the pack holds more than " + std::to_string(kMaxPackFiles) + " files", reason::kTooLarge);
            const auto relative = utf8Text(it->path().lexically_relative(root_).generic_u8string());
            if (it->is_symlink()) inside(relative);
            if (it->is_regular_file()) names.push_back(relative);
        }
        if (ec) throw PackError("cannot list the folder (" + ec.message() + ")");
        return names;
    }

    std::string read(const std::string& name, std::uint64_t maxBytes) const override {
        const auto path = inside(name);
        std::error_code ec;
        const auto size = fs::file_size(path, ec);
        if (ec) throw PackError(name + ": cannot read (" + ec.message() + ")");
        if (size > maxBytes)
            throw PackError(name + ": larger than " + std::to_string(maxBytes >> 20) + " MiB", reason::kTooLarge);
        std::ifstream in(path, std::ios::binary);
        std::string bytes(static_cast<std::size_t>(size), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        if (!in) throw PackError(name + ": cannot read");
        return bytes;
    }

private:
    // The real path of a pack file, refused when a link takes it outside.
    fs::path inside(const std::string& name) const {
        std::error_code ec;
        const auto real = fs::weakly_canonical(root_ / utf8Path(name), ec);
        const auto relative = real.lexically_relative(root_);
        if (ec || relative.empty() || *relative.begin() == "..")
            throw PackError(name + ": a link that leads out of the pack");
        return real;
    }

    fs::path root_;
};

}  // namespace

std::unique_ptr<PackSource> openFolderPack(const fs::path& folder) { return std::make_unique<FolderSource>(folder); }

}  // namespace rondu::packs
