#pragma once
// How a scheme folder names the files beyond its five: one key's sounds in
// keys/ (keys/A.wav), a release with "-up" (letter-up.wav, keys/A-up.wav),
// variants numbered from 2 to 9 (letter-2.wav, keys/A-up-3.wav). The player
// reads these names and rondu-scheme and the synthesizer write them, so they
// live here, for all of them.
#include <cstddef>
#include <string_view>

namespace rondu::schemes {

inline constexpr std::string_view kKeysFolder = "keys";
inline constexpr std::string_view kReleaseSuffix = "-up";
inline constexpr int kFirstVariant = 2, kLastVariant = 9;
// The base file and its variants.
inline constexpr std::size_t kMaxTakes = kLastVariant - kFirstVariant + 2;

}  // namespace rondu::schemes
