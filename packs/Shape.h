#pragma once
// A pack sound made into a scheme sound: the slice cut out (clipped to the
// file, and reported), leading silence below -50 dBFS trimmed so the click
// starts at once, peak-normalised to -1 dBFS only when the source clips,
// and converted to 16-bit PCM at the source's rate and channel count.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "packs/Audio.h"
#include "packs/PackMap.h"

namespace rondu::packs {

inline constexpr double kSilenceDbfs = -50.0;
inline constexpr double kNormalisedPeakDbfs = -1.0;

struct Pcm16 {
    unsigned rate = 0;
    unsigned channels = 0;
    std::vector<std::int16_t> samples;
};

// `what` names the sound in messages ("sound.ogg, key A"). Notes about what
// was changed go to `notes`; PackError when nothing of the slice is in the file.
Pcm16 shapeSound(const Audio& audio, const std::optional<Slice>& slice, const std::string& what,
                 std::vector<std::string>& notes);

// The bytes of a 16-bit PCM RIFF WAVE file.
std::string waveFileBytes(const Pcm16& pcm);

}  // namespace rondu::packs
