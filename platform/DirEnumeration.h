#pragma once
// The one place where directory listings become the program's enumeration:
// real listings only supply names and attributes; matching, attribute
// filtering and the "." / ".." entries are decided here for every backend.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rondu::platform {

constexpr std::uint32_t kAttrHidden = 2;
constexpr std::uint32_t kAttrSystem = 4;
constexpr std::uint32_t kAttrDirectory = 16;

struct DirEntry {
    std::string name;
    std::uint32_t attributes = 0;
};

// Splits "sound/*." into the folder "sound" and the name pattern "*.";
// a pattern without a folder lists the working directory ".".
std::pair<std::string, std::string> splitPattern(std::string_view pattern);

class DirEnumeration {
public:
    // Starts over with a listing of the pattern's folder (nullopt: no folder).
    void start(std::string_view namePattern, std::uint32_t attributes,
               std::optional<std::vector<DirEntry>> listing);
    // The next matching name, or "" when none is left.
    std::string next();

private:
    std::vector<std::string> names_;
    std::size_t position_ = 0;
};

}  // namespace rondu::platform
