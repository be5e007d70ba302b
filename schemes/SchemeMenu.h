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

// Lists the scheme folders again as the menu opens, so that a scheme
// imported, copied in or removed while the program runs shows at once.
// Entries no longer needed are hidden (a control array only grows). The
// checked entry stays checked while its name is listed, even where the
// stored scheme no longer names it (" Spaced " is stored as "Spaced");
// otherwise the current scheme's entry is checked, as at the start.
void refillSchemeMenu(platform::Folders& folders, ui::MenuArray& entries, std::string_view currentScheme);

// Makes entry index the current scheme, stores it and returns the new scheme path.
std::string chooseScheme(ui::MenuArray& entries, int index, RonduIni& ini);

}  // namespace rondu::schemes
