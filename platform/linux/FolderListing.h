#pragma once
// Folder listings on Linux, for the system seam's listFolder
// (platform/Folders.h) in LinuxSystem and in rondu-scheme.
#include <optional>
#include <string>
#include <vector>

#include "platform/DirEnumeration.h"

namespace rondu::platform::linux_ {

// The names in a folder with kAttrDirectory for folders (a link to a folder
// counts as one) and kAttrHidden for dot names, without "." and "..", sorted
// without letter case as NTFS returns them; nullopt when the folder is not there.
std::optional<std::vector<DirEntry>> listFolder(const std::string& folder);

}  // namespace rondu::platform::linux_
