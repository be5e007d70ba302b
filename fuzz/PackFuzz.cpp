// The pack readers on any bytes: listing, JSON and mapping never crash, never
// hang, and what they accept holds: every sound is a file the pack holds,
// named inside the pack, with a slice within the bounds, and every scheme
// file it is written to is named inside the scheme.
//
// Input: the pack's file names, one a line, up to an empty line; then the
// text of its configuration (config.json, or config.txt when only that is
// listed).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "packs/Formats.h"
#include "packs/Limits.h"
#include "packs/PackInput.h"
#include "packs/PackPaths.h"

using namespace rondu::packs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> names;
    while (!input.empty()) {
        const auto nl = input.find('\n');
        const auto line = input.substr(0, nl);
        input.remove_prefix(nl == std::string_view::npos ? input.size() : nl + 1);
        if (line.empty()) break;
        names.emplace_back(line);
    }
    try {
        const auto layout = layOut(names);
        PackInput pack{"fuzz", layout.files, configFileOf(layout.files), std::string(input)};
        for (const auto& file : pack.files)
            if (safeRelative(file) != file) std::abort();  // layOut keeps only safe, normal names
        const auto map = readPack(pack);
        auto check = [&](const Assignment& assignment) {
            if (!pack.files.count(assignment.source.file)) std::abort();
            if (const auto& slice = assignment.source.slice)
                if (!(slice->startMs >= 0 && slice->lengthMs > 0 && slice->lengthMs <= kMaxSliceMs)) std::abort();
        };
        for (const auto& role : map.roles) check(role);
        for (const auto& sound : map.more) {
            check(sound.assignment);
            // The scheme's own file names: inside the scheme, whatever the pack.
            if (safeRelative(sound.file) != sound.file || !sound.file.ends_with(".wav")) std::abort();
        }
    } catch (const PackError&) {
    }
    return 0;
}
