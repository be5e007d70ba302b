#pragma once
// Each press a little different: with a variation of v (0 to
// kMaxVariation), a sound plays at a pitch within ±v/kMaxVariation of
// kVaryPitchSemitones and a gain within ±v/kMaxVariation of kVaryGainDb,
// drawn at random, evenly, for every play. 0 plays the sound as it is.
#include <cstdint>
#include <random>

#include "audio/WaveCache.h"

namespace rondu::audio {

inline constexpr int kMaxVariation = 100;
inline constexpr double kVaryPitchSemitones = 1.0;
inline constexpr double kVaryGainDb = 3.0;

struct VariedSound {
    PcmPtr pcm;
    float level = 1.0f;
};

class Variation {
public:
    explicit Variation(std::uint32_t seed = std::random_device{}()) : random_(seed) {}
    void set(int variation) { variation_ = variation < 0 ? 0 : variation > kMaxVariation ? kMaxVariation : variation; }
    int get() const { return variation_; }
    // The sound for one play: resampled to its drawn pitch, with its drawn
    // gain as the level to mix it at.
    VariedSound vary(const PcmPtr& pcm);

private:
    std::minstd_rand random_;
    int variation_ = 0;
};

}  // namespace rondu::audio
