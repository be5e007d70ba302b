#include "schemes/SchemeMenu.h"

#include "schemes/RonduIni.h"
#include "schemes/SchemeFolders.h"
#include "ui/Menu.h"

namespace rondu::schemes {

std::string schemePath(std::string_view name) {
    std::string path(kSoundFolder);
    path.append("/").append(name).append("/");
    return path;
}

void fillSchemeMenu(platform::Folders& folders, ui::MenuArray& entries, std::string_view currentScheme) {
    for (const std::string& name : schemeFolderNames(folders)) {
        if (name == kDefaultSchemeName) continue;
        ui::MenuItem& entry = entries.load();
        entry.setCaption(name);
        entry.setVisible(true);
        entry.setChecked(false);
    }
    // The caption is compared as it is, letter case and spaces included.
    for (int i = 0; i < entries.count(); ++i)
        entries[i].setChecked(schemePath(entries[i].caption()) == currentScheme);
}

std::string chooseScheme(ui::MenuArray& entries, int index, RonduIni& ini) {
    entries[index].setChecked(true);
    std::string scheme = schemePath(trimSpaces(entries[index].caption()));
    ini.saveScheme(scheme);
    for (int i = 0; i < entries.count(); ++i)
        if (i != index) entries[i].setChecked(false);
    return scheme;
}

}  // namespace rondu::schemes
