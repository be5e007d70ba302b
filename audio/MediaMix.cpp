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

namespace {

std::int16_t saturate(float sample) { return static_cast<std::int16_t>(std::clamp(std::lround(sample), -32768L, 32767L)); }

// One frame's gain on the limiter's way down to each peak ahead: at a peak
// it is what keeps that peak at the ceiling, and before it, it falls along
// a ramp of one unit per lookahead, so the turn down is never a step.
std::vector<float> limiterCeilings(const std::vector<float>& mixed, std::size_t span, std::uint32_t channels,
                                   std::size_t ahead) {
    std::vector<float> ceiling(span + 1, 1.0f);
    const float slope = 1.0f / static_cast<float>(std::max<std::size_t>(1, ahead));
    for (std::size_t f = span; f-- > 0;) {
        float peak = 0;
        for (std::size_t c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(mixed[f * channels + c]));
        const float needed = peak > kLimiterCeiling ? kLimiterCeiling / peak : 1.0f;
        ceiling[f] = std::min(needed, ceiling[f + 1] + slope);
    }
    return ceiling;
}

}  // namespace

void mixVoices(std::vector<Voice>& voices, std::int16_t* out, std::size_t frames, std::uint32_t channels,
               Gain& gain, std::uint32_t rate) {
    const bool limiting = rate > 0 && (gain.current > 1.0f || gain.target > 1.0f || gain.limit < 1.0f ||
                                       std::any_of(voices.begin(), voices.end(), [](const Voice& v) { return v.level > 1.0f; }));
    // The frames past this block that the limiter looks at: mixed here, but
    // the voices stay where the block ends.
    const std::size_t ahead = limiting ? static_cast<std::size_t>(rate * kLimiterLookaheadSeconds) : 0;
    const std::size_t span = frames + ahead;
    std::vector<std::int32_t> mix(span * channels, 0);
    for (auto& v : voices) {
        const std::size_t n = std::min(span, v.framesLeft());
        const std::int16_t* src = v.pcm->samples.data() + v.pos * channels;
        if (!v.fadeTotal && v.level == 1.0f) {
            for (std::size_t i = 0; i < n * channels; ++i) mix[i] += src[i];
        } else {
            for (std::size_t f = 0; f < n; ++f) {
                // A fade is a linear ramp ending one step above zero, so the
                // last frame before silence is already near it.
                const float fade = v.fadeTotal ? static_cast<float>(v.fadeLeft - f) / static_cast<float>(v.fadeTotal + 1) : 1.0f;
                const float scale = fade * v.level;
                for (std::size_t c = 0; c < channels; ++c) {
                    const std::size_t i = f * channels + c;
                    mix[i] += static_cast<std::int32_t>(static_cast<float>(src[i]) * scale);
                }
            }
        }
        const std::size_t played = std::min(frames, n);
        if (v.fadeTotal) v.fadeLeft -= played;
        v.pos += played;
    }
    const std::size_t samples = frames * channels;
    const float step = 1.0f / static_cast<float>(std::max(1.0, rate * kGainRampSeconds));
    const auto ramp = [step](float& g, float target) {
        if (g < target) g = std::min(target, g + step);
        if (g > target) g = std::max(target, g - step);
    };
    if (limiting) {
        std::vector<float> mixed(span * channels);
        float g = gain.current;
        for (std::size_t f = 0; f < span; ++f) {
            ramp(g, gain.target);
            if (f + 1 == frames) gain.current = g;
            for (std::size_t c = 0; c < channels; ++c) mixed[f * channels + c] = static_cast<float>(mix[f * channels + c]) * g;
        }
        const std::vector<float> ceiling = limiterCeilings(mixed, span, channels, ahead);
        const float release = 1.0f / static_cast<float>(std::max(1.0, rate * kLimiterReleaseSeconds));
        for (std::size_t f = 0; f < frames; ++f) {
            gain.limit = std::min({1.0f, ceiling[f], gain.limit + release});
            for (std::size_t c = 0; c < channels; ++c) out[f * channels + c] = saturate(mixed[f * channels + c] * gain.limit);
        }
    } else if (gain.current == 1.0f && gain.target == 1.0f) {
        for (std::size_t i = 0; i < samples; ++i) out[i] = static_cast<std::int16_t>(std::clamp(mix[i], -32768, 32767));
    } else {
        for (std::size_t f = 0; f < frames; ++f) {
            ramp(gain.current, gain.target);
            for (std::size_t c = 0; c < channels; ++c) {
                const std::size_t i = f * channels + c;
                out[i] = saturate(static_cast<float>(mix[i]) * gain.current);
            }
        }
    }
    std::erase_if(voices, [](const Voice& v) { return v.framesLeft() == 0; });
    // Nothing left to limit: the next sound starts at full level, not on the
    // way back from this one's peaks.
    if (voices.empty()) gain.limit = 1.0f;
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
