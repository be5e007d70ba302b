#pragma once
// What a pack reader gives: for each of the five sounds of a scheme, which
// slice of which audio file of the pack it is, and from which key.
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rondu::packs {

// The keys whose press sounds a scheme is made of.
enum class Key { A, Space, Enter, KeypadEnter, Backspace, Tab, Escape, F1 };
std::string_view keyLabel(Key key);

// The five sounds of a scheme, in the order of kSchemeFiles.
enum class Role { Letter, Space, Enter, Backspace, Bell };
inline constexpr std::array<std::string_view, 5> kSchemeFiles = {
    "letter.wav", "space.wav", "enter.wav", "backspace.wav", "bell.wav"};
inline constexpr std::size_t kRoleCount = kSchemeFiles.size();

struct Slice {
    double startMs = 0;
    double lengthMs = 0;
};

// One sound of the pack: a file (relative to the pack, '/' separated, known
// to exist in it) and, for packs that share one file, the part of it.
struct Source {
    std::string file;
    std::optional<Slice> slice;
};

struct Assignment {
    Source source;
    std::string from;       // "key A", "the pack's default sound", ...
    bool fallback = false;  // the key was missing: the letter sound stands in
};

struct PackMap {
    std::string name;    // the pack's own name, as it gives it
    std::string format;  // "Mechvibes", "MechvibesDX", ...
    std::array<Assignment, kRoleCount> roles;
};

// Anything wrong with a pack. The message names the pack file at fault,
// relative to the pack ("config.json: ...").
class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace rondu::packs
