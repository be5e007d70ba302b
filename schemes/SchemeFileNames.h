#pragma once
// The names of a scheme folder's files. Five class sounds make a plain
// scheme; beyond them one key's sounds sit in keys/ (keys/A.wav), a release
// adds "-up" (letter-up.wav, keys/A-up.wav), and variants are numbered from
// 2 to 9 (letter-2.wav, keys/A-up-3.wav). The player reads these names,
// rondu-scheme and the synthesizer write them, so they live here, below all
// three: nothing here knows the player's key classes or a pack.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rondu::schemes {

inline constexpr std::string_view kWaveSuffix = ".wav";

// The press sounds of the five classes, in this order wherever the five
// are counted (the player's key classes, rondu-scheme's roles).
inline constexpr std::string_view kLetterFile = "letter.wav";
inline constexpr std::string_view kSpaceFile = "space.wav";
inline constexpr std::string_view kEnterFile = "enter.wav";
inline constexpr std::string_view kBackspaceFile = "backspace.wav";
inline constexpr std::string_view kBellFile = "bell.wav";
inline constexpr std::array<std::string_view, 5> kClassFiles = {kLetterFile, kSpaceFile, kEnterFile, kBackspaceFile,
                                                                 kBellFile};
// A mouse button's press; its release is mouse-up.wav.
inline constexpr std::string_view kMouseFile = "mouse.wav";

inline constexpr std::string_view kKeysFolder = "keys";
inline constexpr std::string_view kReleaseSuffix = "-up";
inline constexpr int kFirstVariant = 2, kLastVariant = 9;
// The base file and its variants.
inline constexpr std::size_t kMaxTakes = kLastVariant - kFirstVariant + 2;

// A sound's name without ".wav" ("letter" of "letter.wav"); file must end so.
constexpr std::string_view baseName(std::string_view file) {
    return file.substr(0, file.size() - kWaveSuffix.size());
}

// A scheme file's name taken apart: "keys/A-up-3.wav" is key A's release,
// variant 3.
struct SchemeFile {
    bool ownKey = false;    // in keys/: base is a key's name ("A"), else a class's ("letter")
    std::string_view base;  // as the name spells it
    bool release = false;
    int variant = 1;        // 1 for the base file, else kFirstVariant ... kLastVariant
    bool operator==(const SchemeFile&) const = default;
};

// Reads a name inside the scheme folder, without regard to case (as Windows
// matches file names); nullopt for one that is no sound (not ".wav", or
// nothing before the suffixes). A number outside the variants is part of the
// base: "letter-10.wav" is a sound named "letter-10".
std::optional<SchemeFile> parseSchemeFile(std::string_view name);

// The name of a file: "letter.wav", "letter-up-2.wav", "keys/A-up-3.wav".
std::string schemeFileName(const SchemeFile& file);

// A name listed in keys/ as a path inside the scheme folder ("keys/A.wav").
std::string inKeysFolder(std::string_view name);

}  // namespace rondu::schemes
