#pragma once
// Starting the program at login on Linux: an XDG autostart entry,
// $XDG_CONFIG_HOME/autostart/rondu.desktop (~/.config/autostart by default),
// read from the disk each time it is asked, so an entry removed by hand is
// seen. It starts the program as the installed menu entry does: the launcher
// (rondu-launch beside the program) when there is one, otherwise the program
// itself in the folder it runs in now, where it finds config/ and sound/.
#include <string>

namespace rondu::platform::linux_ {

// The entry's path for a config home (the caller resolves XDG_CONFIG_HOME).
std::string autostartFile(const std::string& configHome);
// XDG_CONFIG_HOME when absolute, otherwise $HOME/.config; empty without either.
std::string configHomeOfThisProcess();

// The entry's text. launcher: empty when there is none.
std::string autostartEntry(const std::string& program, const std::string& launcher, const std::string& workingFolder);

// Whether the entry is there and not hidden (the desktop's way to turn an
// entry off without removing it).
bool autostartEnabled(const std::string& file);
// Writes the entry (its folder made when missing) or removes it; false when
// that failed. Removing an entry that is not there succeeds.
bool writeAutostart(const std::string& file, const std::string& text);
bool removeAutostart(const std::string& file);

}  // namespace rondu::platform::linux_
