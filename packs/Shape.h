#pragma once
// A pack sound made into a scheme sound: the slice cut out (clipped to the
// file, and reported) and leading silence below -50 dBFS trimmed so the click
// starts at once; then, at the gain the importer settles for it
// (packs/Loudness.h), converted to 16-bit PCM at the source's rate and
// channel count.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "packs/Audio.h"
#include "packs/PackMap.h"

namespace rondu::packs {

inline constexpr double kSilenceDbfs = -50.0;

// A sound cut and trimmed, its samples as decoded: the gain waits until
// every sound of the pack is known.
struct Shaped {
    unsigned rate = 0;
    unsigned channels = 0;
    std::vector<float> samples;  // interleaved, full scale = 1.0
    double gain = 1.0;
    double peak() const;
    // The size of its wave file.
    std::uint64_t waveBytes() const;
};

// `what` names the sound in messages ("sound.ogg, key A"). Notes about what
// was changed go to `notes`; PackError when nothing of the slice is in the file.
Shaped shapeSound(const Audio& audio, const std::optional<Slice>& slice, const std::string& what,
                  std::vector<std::string>& notes);

// The bytes of a 16-bit PCM RIFF WAVE file of the sound at its gain.
std::string waveFileBytes(const Shaped& sound);

}  // namespace rondu::packs
