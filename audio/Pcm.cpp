#include "audio/WaveCache.h"

#include <algorithm>
#include <cmath>

namespace rondu::audio {

PcmPtr pcmFromFloats(std::uint32_t rate, std::uint32_t channels, const std::vector<float>& samples) {
    auto pcm = std::make_shared<Pcm>();
    pcm->rate = rate;
    pcm->channels = channels;
    pcm->samples.reserve(samples.size());
    for (float x : samples)
        pcm->samples.push_back(static_cast<std::int16_t>(std::clamp(std::lrint(x * 32768.0f), -32768L, 32767L)));
    return pcm;
}

}  // namespace rondu::audio
