#pragma once
// Folder listing, the part of the system seam that rondu-scheme shares with
// the program: a backend only lists a folder's names and attributes; the
// program's Dir (a pattern and an attribute mask, then one name per call)
// runs over that listing the same way on every system (DirEnumeration).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DirEnumeration.h"

namespace rondu::platform {

class Folders {
public:
    virtual ~Folders() = default;

    // The names in a folder in the order the system keeps them, nullopt when
    // the folder is not there. "." and ".." may be among them or not: the
    // enumeration decides about those itself.
    virtual std::optional<std::vector<DirEntry>> listFolder(const std::string& folder) = 0;

    // Dir: the first call with a pattern such as "sound/*." and an attribute
    // mask, later calls without; "" when no name is left.
    std::string dir(std::string_view pattern, int attributes);
    std::string dir();

private:
    DirEnumeration enumeration_;
};

// Folders over a plain listing function, for a program that needs no other
// call of the system seam (rondu-scheme).
class ListedFolders : public Folders {
public:
    using List = std::optional<std::vector<DirEntry>> (*)(const std::string& folder);
    explicit ListedFolders(List list) : list_(list) {}
    std::optional<std::vector<DirEntry>> listFolder(const std::string& folder) override { return list_(folder); }

private:
    List list_;
};

}  // namespace rondu::platform
