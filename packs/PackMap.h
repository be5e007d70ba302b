#pragma once
// What a pack reader gives (every key's press and release sounds, and the
// pack's sounds for keys it does not define), and what a scheme is made of:
// for each of its files, which slice of which audio file of the pack it is,
// and from which key.
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "schemes/ImportReasons.h"
#include "schemes/SchemeFileNames.h"

namespace rondu::packs {

// The tool's refusals are named where the program reads them too.
namespace reason = schemes::reason;

// The five sounds of a scheme, in the order of kClassFiles.
enum class Role { Letter, Space, Enter, Backspace, Bell };
using schemes::kClassFiles;
inline constexpr std::size_t kRoleCount = kClassFiles.size();

struct Slice {
    double startMs = 0;
    double lengthMs = 0;
    bool operator==(const Slice&) const = default;
};

// One sound of the pack: a file (relative to the pack, '/' separated, known
// to exist in it) and, for packs that share one file, the part of it.
struct Source {
    std::string file;
    std::optional<Slice> slice;
    bool operator==(const Source&) const = default;
};

// The sounds a pack gives one key: the first press sound is the key's, the
// others are takes to alternate with; likewise its release sounds.
struct KeySounds {
    std::vector<Source> press;
    std::vector<Source> release;
};

// What a reader finds in a pack.
struct PackSounds {
    std::string name;    // the pack's own name, as it gives it
    std::string format;  // "Mechvibes", "MechvibesDX", ...
    std::vector<KeySounds> keys;     // by kPackKeys (PackKeys.h)
    KeySounds generic;               // what the pack plays for a key it does not define
    std::vector<std::string> notes;  // keys left out, and why
};

struct Assignment {
    Source source;
    std::string from;       // "key A", "the pack's default sound", ...
    bool fallback = false;  // the key was missing: the letter sound stands in
};

// A scheme file beyond the five: a key's own, a variant, a release
// (schemes::schemeFileName).
struct SchemeSound {
    std::string file;
    Assignment assignment;
};

struct PackMap {
    std::string name;
    std::string format;
    std::array<Assignment, kRoleCount> roles;
    std::vector<SchemeSound> more;
    std::vector<std::string> notes;
};

// Anything wrong with a pack. The message names the pack file at fault,
// relative to the pack ("config.json: ..."); the reason is one of
// schemes/ImportReasons.h's.
class PackError : public std::runtime_error {
public:
    explicit PackError(const std::string& what, std::string_view why = reason::kBadPack)
        : std::runtime_error(what), reason_(why) {}
    std::string_view reason() const { return reason_; }

private:
    std::string_view reason_;
};

}  // namespace rondu::packs
