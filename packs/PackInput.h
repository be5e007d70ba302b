#pragma once
// A pack as its readers see it: the names of its files and the text of its
// configuration file, with nothing read from a disk or archive.
#include <set>
#include <string>
#include <vector>

namespace rondu::packs {

struct PackInput {
    std::string folderName;        // the pack's folder (or zip) name, for packs that name nothing
    std::set<std::string> files;   // relative, '/' separated, all safe (see PackPaths.h)
    std::string configName;        // "config.json" or "config.txt", empty when there is none
    std::string configText;
};

// From all the names of a folder or an archive (relative, '/' separated):
// drops "__MACOSX/" and dot-files, refuses unsafe names, and when the pack
// sits one folder deep (no configuration or key file at the top, one folder
// holding everything) takes that folder as the pack. Returns the prefix to
// put before the kept names to find them in the source ("" or "folder/").
struct PackLayout {
    std::string prefix;
    std::set<std::string> files;
};
PackLayout layOut(const std::vector<std::string>& names);

// The configuration file of a laid-out pack, "" when there is none.
std::string configFileOf(const std::set<std::string>& files);

}  // namespace rondu::packs
