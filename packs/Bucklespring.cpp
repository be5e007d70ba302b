// bucklespring's sound folders: one wave file per key and direction, named
// "XX-1.wav" (press) and "XX-0.wav" (release), XX the Linux input key code
// in hex. There is no configuration, and the folder's name is where the
// program keeps it ("wav"), so the scheme is named after the program.
#include <cctype>
#include <cstdio>
#include <utility>

#include "packs/Formats.h"
#include "packs/Roles.h"

namespace rondu::packs {

bool isBucklespringPressFile(std::string_view name) {
    return name.size() == 8 && std::isxdigit(static_cast<unsigned char>(name[0])) &&
           std::isxdigit(static_cast<unsigned char>(name[1])) && name.substr(2) == "-1.wav";
}

PackMap readBucklespring(const PackInput& pack, const Json&) {
    // "1e-1.wav" or "1E-1.wav"; direction 1 presses, 0 releases.
    auto file = [&](const PackKey& key, int direction) -> std::vector<Source> {
        for (const char* form : {"%02x-%d.wav", "%02X-%d.wav"}) {
            char name[16];
            std::snprintf(name, sizeof name, form, key.inputCode, direction);
            if (pack.files.count(name)) return {Source{name, std::nullopt}};
        }
        return {};
    };
    // The folder is the program's; the name of the folder it sits in ("wav") says nothing.
    PackSounds sounds{"bucklespring", "bucklespring", {}, {}, {}};
    readKeys(sounds, [&](const PackKey& key) { return KeySounds{file(key, 1), file(key, 0)}; });
    return mapPack(std::move(sounds));
}

}  // namespace rondu::packs
