#pragma once
// Folder listings for the shared directory enumeration (ui/DirEnumeration.h).
#include <optional>
#include <string>
#include <vector>

#include "ui/DirEnumeration.h"

namespace rondu::platform::linux_ {

// The names in a folder with kAttrDirectory for folders (a link to a folder
// counts as one) and kAttrHidden for dot names, without "." and "..", sorted
// without letter case as NTFS returns them; nullopt when the folder is not there.
std::optional<std::vector<ui::DirEntry>> listFolder(const std::string& folder);

}  // namespace rondu::platform::linux_
