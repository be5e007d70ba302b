#include "audio/linux/SndfileReading.h"

#include <algorithm>

namespace rondu::audio::linux_ {

std::vector<float> readSndfileFrames(SNDFILE* file, const SF_INFO& info, sf_count_t maxFrames, int keepChannels) {
    const int channels = info.channels;
    const int kept = keepChannels > 0 ? std::min(keepChannels, channels) : channels;
    constexpr sf_count_t kBlock = 4096;
    std::vector<float> block(static_cast<std::size_t>(kBlock * channels));
    std::vector<float> samples;
    sf_count_t done = 0;
    while (done < maxFrames) {
        const sf_count_t got = sf_readf_float(file, block.data(), std::min(kBlock, maxFrames - done));
        if (got <= 0) break;
        for (sf_count_t f = 0; f < got; ++f) {
            const auto frame = block.begin() + f * channels;
            samples.insert(samples.end(), frame, frame + kept);
        }
        done += got;
    }
    samples.shrink_to_fit();
    return samples;
}

}  // namespace rondu::audio::linux_
