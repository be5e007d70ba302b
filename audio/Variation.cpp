#include "audio/Variation.h"

#include <cmath>

#include "audio/Resample.h"

namespace rondu::audio {

VariedSound Variation::vary(const PcmPtr& pcm) {
    if (variation_ == 0 || !pcm) return {pcm, 1.0f};
    std::uniform_real_distribution<double> within(-1.0, 1.0);
    const double share = static_cast<double>(variation_) / kMaxVariation;
    const double semitones = within(random_) * share * kVaryPitchSemitones;
    const double decibels = within(random_) * share * kVaryGainDb;
    return {resampled(pcm, std::exp2(semitones / 12.0)), static_cast<float>(std::pow(10.0, decibels / 20.0))};
}

}  // namespace rondu::audio
