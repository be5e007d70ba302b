#pragma once
// Which names under the sound folder are schemes, and in which order: the
// scheme submenu's own enumeration, apart from the menu so that rondu-scheme
// lists the schemes the same way without the rest of the program.
#include <string>
#include <string_view>
#include <vector>

namespace rondu::platform {
class Folders;
}

namespace rondu::schemes {

inline constexpr std::string_view kSoundFolder = "sound";
// Dir's pattern for names without a dot.
inline constexpr std::string_view kSchemeNamePattern = "*.";

// What Dir("sound/*.", directories too) enumerates, in its order, less "."
// and "..": folders and plain files without a dot alike, since nothing checks
// which is which. soundFolder stands in for "sound" (empty: the working folder).
std::vector<std::string> schemeFolderNames(platform::Folders& folders, std::string_view soundFolder = kSoundFolder);

}  // namespace rondu::schemes
