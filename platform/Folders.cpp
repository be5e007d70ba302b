#include "platform/Folders.h"

namespace rondu::platform {

std::string Folders::dir(std::string_view pattern, int attributes) {
    auto [folder, names] = splitPattern(pattern);
    enumeration_.start(names, static_cast<std::uint32_t>(attributes), listFolder(folder));
    return enumeration_.next();
}

std::string Folders::dir() { return enumeration_.next(); }

}  // namespace rondu::platform
