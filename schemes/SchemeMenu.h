#pragma once
// The scheme submenu: one entry per folder under "sound/", the current
// scheme checked, and the choice of another scheme.
#include <string>
#include <string_view>

namespace rondu::platform {
class Folders;
}
namespace rondu::ui {
class MenuArray;
}

namespace rondu::schemes {

class RonduIni;

inline constexpr std::string_view kDefaultSchemeName = "IncrediMail";

// "sound/" + name + "/"
std::string schemePath(std::string_view name);

// Adds an entry below the built-in "IncrediMail" entry for every scheme
// folder name (SchemeFolders.h), in their order, and checks the entry of the
// current scheme.
void fillSchemeMenu(platform::Folders& folders, ui::MenuArray& entries, std::string_view currentScheme);

// Makes entry index the current scheme, stores it and returns the new scheme path.
std::string chooseScheme(ui::MenuArray& entries, int index, RonduIni& ini);

}  // namespace rondu::schemes
