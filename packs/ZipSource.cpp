// Zip archives through libzip, on Linux and in rondu-scheme.exe: the
// entries' names as stored (checked like every pack name by layOut), sizes
// bounded before anything is unpacked, and an entry that unpacks to more
// than it claims stopped at the bound.
#include "packs/ZipSource.h"

#include <zip.h>

#include "packs/Limits.h"
#include "packs/PackMap.h"
#include "packs/PackPaths.h"

namespace rondu::packs {
namespace {

class ZipSource : public PackSource {
public:
    explicit ZipSource(const std::filesystem::path& archive) {
        int error = 0;
        // libzip takes UTF-8 names on Windows too, and opens them as wide ones.
        zip_ = zip_open(utf8Text(archive).c_str(), ZIP_RDONLY, &error);
        if (!zip_) throw PackError("not a folder or a readable .zip file", reason::kNotAPack);
        name_ = utf8Text(archive.stem());
        try {
            listEntries();
        } catch (...) {
            zip_discard(zip_);
            throw;
        }
    }
    ~ZipSource() override { zip_discard(zip_); }
    ZipSource(const ZipSource&) = delete;
    ZipSource& operator=(const ZipSource&) = delete;

    std::string folderName() const override { return name_; }
    std::vector<std::string> names() const override { return names_; }

    std::string read(const std::string& name, std::uint64_t maxBytes) const override {
        // The stored name may differ from `name` only in its separators.
        zip_int64_t index = -1;
        for (std::size_t i = 0; i < names_.size() && index < 0; ++i) {
            std::string stored = names_[i];
            for (char& c : stored) c = c == '\\' ? '/' : c;
            if (stored == name || (stored.rfind("./", 0) == 0 && stored.substr(2) == name))
                index = static_cast<zip_int64_t>(i);
        }
        if (index < 0) throw PackError(name + ": not in the archive");
        zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
        if (!file) throw PackError(name + ": cannot unpack (" + zip_strerror(zip_) + ")");
        std::string bytes;
        char buffer[64 * 1024];
        zip_int64_t got = 0;
        while ((got = zip_fread(file, buffer, sizeof buffer)) > 0) {
            bytes.append(buffer, static_cast<std::size_t>(got));
            if (bytes.size() > maxBytes) {
                zip_fclose(file);
                throw PackError(name + ": larger than " + std::to_string(maxBytes >> 20) + " MiB", reason::kTooLarge);
            }
        }
        zip_fclose(file);
        if (got < 0) throw PackError(name + ": cannot unpack, the archive is damaged");
        return bytes;
    }

private:
    void listEntries() {
        const zip_int64_t count = zip_get_num_entries(zip_, 0);
        if (count < 0 || static_cast<std::uint64_t>(count) > kMaxPackFiles)
            throw PackError("the archive holds more than " + std::to_string(kMaxPackFiles) + " files", reason::kTooLarge);
        std::uint64_t total = 0;
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t stat;
            if (zip_stat_index(zip_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &stat) != 0 ||
                !(stat.valid & ZIP_STAT_NAME))
                throw PackError("a damaged .zip file");
            if (stat.valid & ZIP_STAT_SIZE) total += stat.size;
            if (total > kMaxPackBytes)
                throw PackError("the archive unpacks to more than " + std::to_string(kMaxPackBytes >> 20) + " MiB",
                                reason::kTooLarge);
            names_.push_back(stat.name);
        }
    }

    zip_t* zip_ = nullptr;
    std::string name_;
    std::vector<std::string> names_;
};

}  // namespace

std::unique_ptr<PackSource> openZipPack(const std::filesystem::path& archive) {
    return std::make_unique<ZipSource>(archive);
}

}  // namespace rondu::packs
