// bucklespring's sound folders: one wave file per key and direction, named
// "XX-1.wav" (press) and "XX-0.wav" (release), XX the Linux input key code
// in lower-case hex. There is no configuration; the folder names the pack.
#include <cctype>
#include <cstdio>

#include "packs/Formats.h"
#include "packs/Roles.h"

namespace rondu::packs {
namespace {

int inputCode(Key key) {
    switch (key) {
        case Key::A: return 0x1e;
        case Key::Space: return 0x39;
        case Key::Enter: return 0x1c;
        case Key::KeypadEnter: return 0x60;
        case Key::Backspace: return 0x0e;
        case Key::Tab: return 0x0f;
        case Key::Escape: return 0x01;
        case Key::F1: return 0x3b;
    }
    return -1;
}

}  // namespace

bool isBucklespringPressFile(std::string_view name) {
    return name.size() == 8 && std::isxdigit(static_cast<unsigned char>(name[0])) &&
           std::isxdigit(static_cast<unsigned char>(name[1])) && name.substr(2) == "-1.wav";
}

PackMap readBucklespring(const PackInput& pack, const Json&) {
    auto press = [&](Key key) -> std::optional<Source> {
        for (const char* form : {"%02x-1.wav", "%02X-1.wav"}) {
            char file[16];
            std::snprintf(file, sizeof file, form, inputCode(key));
            if (pack.files.count(file)) return Source{file, std::nullopt};
        }
        return std::nullopt;
    };
    return mapRoles(pack.folderName, "bucklespring", press, std::nullopt);
}

}  // namespace rondu::packs
