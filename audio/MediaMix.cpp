#include "audio/MediaMix.h"

#include <algorithm>
#include <cmath>

namespace rondu::audio {

// The balance law: the near side keeps its level and the far side falls
// linearly, to silence at the end of the range. Chosen over constant power
// (cos/sin, both sides at -3 dB in the middle) because a centred key then
// sounds exactly as it does without a place, turning stereo on changes no
// key's loudness on its near side, and no channel is ever raised, so placing
// adds no clipping. The price: toward the ends a sound's total power falls,
// by about 3 dB at 80 %.
PcmPtr placeSound(const PcmPtr& pcm, float pan) {
    if (!pcm || pcm->channels < 1 || pcm->channels > 2) return pcm;
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Gains in 1/32768 steps: unity is then exact, and the loop is integers only.
    constexpr std::int32_t kUnity = 1 << 15;
    const auto q15 = [](float gain) { return static_cast<std::int32_t>(std::lround(gain * kUnity)); };
    const std::int32_t left = q15(std::min(1.0f, 1.0f - pan));
    const std::int32_t right = q15(std::min(1.0f, 1.0f + pan));
    const auto scaled = [](std::int32_t sample, std::int32_t gain) {
        return static_cast<std::int16_t>((sample * gain + kUnity / 2) >> 15);
    };
    auto placed = std::make_shared<Pcm>();
    placed->rate = pcm->rate;
    placed->channels = 2;
    const std::size_t frames = pcm->frames();
    placed->samples.resize(frames * 2);
    const std::size_t step = pcm->channels;  // a mono frame feeds both sides
    const std::size_t rightOffset = pcm->channels - 1;
    for (std::size_t f = 0; f < frames; ++f) {
        placed->samples[2 * f] = scaled(pcm->samples[f * step], left);
        placed->samples[2 * f + 1] = scaled(pcm->samples[f * step + rightOffset], right);
    }
    return placed;
}

std::size_t framesWanted(const std::vector<Voice>& voices) {
    std::size_t wanted = 0;
    for (const auto& v : voices) wanted = std::max(wanted, v.framesLeft());
    return wanted;
}

void mixVoices(std::vector<Voice>& voices, std::int16_t* out, std::size_t frames, std::uint32_t channels) {
    Gain full;
    mixVoices(voices, out, frames, channels, full, 0);
}

void mixVoices(std::vector<Voice>& voices, std::int16_t* out, std::size_t frames, std::uint32_t channels,
               Gain& gain, std::uint32_t rate) {
    const std::size_t samples = frames * channels;
    std::vector<std::int32_t> mix(samples, 0);
    for (auto& v : voices) {
        const std::size_t n = std::min(frames, v.framesLeft());
        const std::int16_t* src = v.pcm->samples.data() + v.pos * channels;
        if (!v.fadeTotal) {
            for (std::size_t i = 0; i < n * channels; ++i) mix[i] += src[i];
        } else {
            for (std::size_t f = 0; f < n; ++f) {
                // Linear ramp ending one step above zero, so the last frame
                // before silence is already near it.
                const float gain = static_cast<float>(v.fadeLeft - f) / static_cast<float>(v.fadeTotal + 1);
                for (std::size_t c = 0; c < channels; ++c) {
                    const std::size_t i = f * channels + c;
                    mix[i] += static_cast<std::int32_t>(static_cast<float>(src[i]) * gain);
                }
            }
            v.fadeLeft -= n;
        }
        v.pos += n;
    }
    const auto saturate = [](float sample) {
        return static_cast<std::int16_t>(std::clamp(std::lround(sample), -32768L, 32767L));
    };
    if (gain.current == 1.0f && gain.target == 1.0f) {
        for (std::size_t i = 0; i < samples; ++i) out[i] = static_cast<std::int16_t>(std::clamp(mix[i], -32768, 32767));
    } else {
        const float step = 1.0f / static_cast<float>(std::max(1.0, rate * kGainRampSeconds));
        for (std::size_t f = 0; f < frames; ++f) {
            if (gain.current < gain.target) gain.current = std::min(gain.target, gain.current + step);
            if (gain.current > gain.target) gain.current = std::max(gain.target, gain.current - step);
            for (std::size_t c = 0; c < channels; ++c) {
                const std::size_t i = f * channels + c;
                out[i] = saturate(static_cast<float>(mix[i]) * gain.current);
            }
        }
    }
    std::erase_if(voices, [](const Voice& v) { return v.framesLeft() == 0; });
}

StreamPick chooseStream(const std::vector<StreamLoad>& streams, std::uint32_t rate, std::uint32_t channelCount) {
    StreamPick pick;
    int soonestDone = -1;
    std::size_t sameFormat = 0;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const StreamLoad& s = streams[i];
        if (s.rate != rate || s.channelCount != channelCount) continue;
        ++sameFormat;
        if (s.idle) {
            pick.take = static_cast<int>(i);
            return pick;
        }
        if (soonestDone < 0 || s.framesLeft < streams[static_cast<std::size_t>(soonestDone)].framesLeft)
            soonestDone = static_cast<int>(i);
    }
    if (sameFormat >= kStreamsPerFormat && soonestDone >= 0) {
        pick.take = soonestDone;
        return pick;
    }
    pick.ifOpenFails = soonestDone;
    if (streams.size() >= kMaxStreams) {
        auto oldest = std::min_element(streams.begin(), streams.end(),
                                       [](const StreamLoad& a, const StreamLoad& b) { return a.lastUse < b.lastUse; });
        pick.close = static_cast<int>(oldest - streams.begin());
        if (pick.close == soonestDone) pick.ifOpenFails = -1;
    }
    return pick;
}

}  // namespace rondu::audio
