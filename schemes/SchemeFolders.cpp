#include "schemes/SchemeFolders.h"

#include "platform/DirEnumeration.h"
#include "platform/Folders.h"

namespace rondu::schemes {

std::vector<std::string> schemeFolderNames(platform::Folders& folders, std::string_view soundFolder) {
    std::string pattern(soundFolder);
    if (!pattern.empty() && pattern.back() != '/' && pattern.back() != '\\') pattern += '/';
    pattern += kSchemeNamePattern;
    std::vector<std::string> names;
    for (std::string name = folders.dir(pattern, platform::kAttrDirectory); !name.empty(); name = folders.dir())
        if (name != "." && name != "..") names.push_back(std::move(name));
    return names;
}

}  // namespace rondu::schemes
