#include "schemes/SchemeMenu.h"

#include <optional>

#include "schemes/RonduIni.h"
#include "schemes/SchemeFolders.h"
#include "ui/Menu.h"

namespace rondu::schemes {

std::string schemePath(std::string_view name) {
    std::string path(kSoundFolder);
    path.append("/").append(name).append("/");
    return path;
}

namespace {

// Entries 1 onwards show the scheme folders now there; the rest are hidden.
void showSchemeNames(platform::Folders& folders, ui::MenuArray& entries) {
    int index = 1;
    for (const std::string& name : schemeFolderNames(folders)) {
        if (name == kDefaultSchemeName) continue;
        ui::MenuItem& entry = index < entries.count() ? entries[index] : entries.load();
        entry.setCaption(name);
        entry.setVisible(true);
        entry.setChecked(false);
        ++index;
    }
    for (; index < entries.count(); ++index) {
        entries[index].setVisible(false);
        entries[index].setChecked(false);
    }
}

// The caption is compared as it is, letter case and spaces included.
void checkCurrentScheme(ui::MenuArray& entries, std::string_view currentScheme) {
    for (int i = 0; i < entries.count(); ++i)
        entries[i].setChecked(entries[i].visible() && schemePath(entries[i].caption()) == currentScheme);
}

}  // namespace

void fillSchemeMenu(platform::Folders& folders, ui::MenuArray& entries, std::string_view currentScheme) {
    showSchemeNames(folders, entries);
    checkCurrentScheme(entries, currentScheme);
}

void refillSchemeMenu(platform::Folders& folders, ui::MenuArray& entries, std::string_view currentScheme) {
    std::optional<std::string> checked;
    for (int i = 0; i < entries.count() && !checked; ++i)
        if (entries[i].checked() && entries[i].visible()) checked = entries[i].caption();
    showSchemeNames(folders, entries);
    for (int i = 0; i < entries.count() && checked; ++i) {
        if (entries[i].visible() && entries[i].caption() == *checked) {
            entries[i].setChecked(true);
            return;
        }
    }
    checkCurrentScheme(entries, currentScheme);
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
