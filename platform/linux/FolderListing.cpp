// Folder listing on Linux. Implements listFolder: readdir, attributes from the
// entry type (following links), and the order NTFS gives its directories.
#include "platform/linux/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <wctype.h>

#include <algorithm>
#include <cstdint>

#include "base/AsciiCase.h"

namespace rondu::platform::linux_ {
namespace {

class Dir {
public:
    explicit Dir(const std::string& path) : dir_(::opendir(path.c_str())) {}
    Dir(const Dir&) = delete;
    Dir& operator=(const Dir&) = delete;
    ~Dir() {
        if (dir_) ::closedir(dir_);
    }
    DIR* get() const { return dir_; }

private:
    DIR* dir_;
};

// Case mapping independent of the user's locale, so the order never depends
// on how the program was started; ASCII only where C.UTF-8 is missing.
locale_t caseLocale() {
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}

char32_t upcase(char32_t c) {
    if (c < 0x80) return static_cast<char32_t>(asciiUpper(static_cast<char>(c)));
    // NTFS's upcase table covers the basic plane only.
    if (c > 0xFFFF || caseLocale() == static_cast<locale_t>(0)) return c;
    return static_cast<char32_t>(::towupper_l(static_cast<wint_t>(c), caseLocale()));
}

// Decodes the UTF-8 sequence at s[i] and moves i past it; a malformed byte
// becomes U+FFFD (the byte order then settles ties between such names).
char32_t decode(const std::string& s, std::size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    std::size_t extra = 0;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    if (s.size() - i < extra) return 0xFFFD;
    for (std::size_t k = 0; k < extra; ++k) {
        const unsigned char next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (next & 0x3F);
    }
    i += extra;
    return c;
}

// NTFS keeps names in order of their upcased UTF-16 code units.
std::u16string sortKey(const std::string& name) {
    std::u16string key;
    key.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const char32_t c = upcase(decode(name, i));
        if (c > 0xFFFF) {
            key.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            key.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            key.push_back(static_cast<char16_t>(c));
        }
    }
    return key;
}

bool isFolder(DIR* dir, const dirent& entry) {
    if (entry.d_type == DT_DIR) return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    // A link counts as what it points to; a dangling one as a plain file.
    struct stat info {};
    return ::fstatat(::dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::optional<std::vector<DirEntry>> listFolder(const std::string& folder) {
    Dir dir(folder);
    if (!dir.get()) return std::nullopt;

    struct Keyed {
        std::u16string key;
        DirEntry entry;
    };
    std::vector<Keyed> found;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::uint32_t attributes = 0;
        if (isFolder(dir.get(), *entry)) attributes |= kAttrDirectory;
        if (name.front() == '.') attributes |= kAttrHidden;
        found.push_back({sortKey(name), {name, attributes}});
    }
    // Names that differ only in letter case can both exist here, unlike on
    // NTFS; their bytes decide, so the order is still the same every time.
    std::sort(found.begin(), found.end(), [](const Keyed& a, const Keyed& b) {
        if (a.key != b.key) return a.key < b.key;
        return a.entry.name < b.entry.name;
    });

    std::vector<DirEntry> entries;
    entries.reserve(found.size());
    for (auto& item : found) entries.push_back(std::move(item.entry));
    return entries;
}

}  // namespace rondu::platform::linux_
