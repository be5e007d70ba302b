#include "audio/Resample.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <vector>

namespace rondu::audio {
namespace {

// The kernel: a sinc over kZeroCrossings on each side under a Kaiser window
// of kKaiserBeta, which puts the stop band near -70 dB with a transition of
// about 3 kHz at 48 kHz; the pass band ends at kPassBand of the lower
// Nyquist frequency so the transition lies below it and nothing folds back.
constexpr int kZeroCrossings = 32;
constexpr double kKaiserBeta = 7.0;
constexpr double kPassBand = 0.9;
constexpr int kTableSteps = 512;  // kernel values per zero crossing, read with linear interpolation
constexpr std::uint64_t kPhases = 256;
constexpr double kPi = 3.14159265358979323846;

double besselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 30; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

// The kernel at unit cutoff from 0 to kZeroCrossings, computed once; one
// more entry past the end, zero, so interpolation never reads beyond it.
const std::vector<float>& kernel() {
    static const std::vector<float> table = [] {
        std::vector<float> values(kZeroCrossings * kTableSteps + 2, 0.0f);
        const double norm = besselI0(kKaiserBeta);
        for (int i = 0; i <= kZeroCrossings * kTableSteps; ++i) {
            const double u = static_cast<double>(i) / kTableSteps;
            const double r = u / kZeroCrossings;
            const double window = besselI0(kKaiserBeta * std::sqrt(std::max(0.0, 1 - r * r))) / norm;
            const double sinc = i == 0 ? 1.0 : std::sin(kPi * u) / (kPi * u);
            values[static_cast<std::size_t>(i)] = static_cast<float>(sinc * window);
        }
        return values;
    }();
    return table;
}

}  // namespace

PcmPtr resampled(const PcmPtr& pcm, double speed) {
    if (!pcm || speed <= 0 || pcm->frames() == 0) return pcm;
    // The speed as a fraction over kPhases, a step of under 7 cents: each
    // output frame then sits at one of kPhases places between two frames of
    // the original, and the kernel is worked out once per place.
    const auto step = static_cast<std::uint64_t>(std::llround(speed * kPhases));
    if (step == kPhases || step == 0) return pcm;
    const double cutoff = kPassBand * std::min(1.0, static_cast<double>(kPhases) / static_cast<double>(step));
    const auto reach = static_cast<std::ptrdiff_t>(std::ceil(kZeroCrossings / cutoff));  // frames each side
    const std::size_t taps = static_cast<std::size_t>(2 * reach);
    const std::vector<float>& table = kernel();
    std::vector<float> weights(kPhases * taps);
    for (std::size_t phase = 0; phase < kPhases; ++phase)
        for (std::size_t t = 0; t < taps; ++t) {
            // Tap t reads the frame reach - 1 - t before the one the output falls after.
            const double x = static_cast<double>(phase) / kPhases + static_cast<double>(reach - 1) - static_cast<double>(t);
            const double place = std::fabs(x) * cutoff * kTableSteps;
            const auto i = static_cast<std::size_t>(place);
            const double w = i + 1 < table.size() ? table[i] + (table[i + 1] - table[i]) * (place - static_cast<double>(i)) : 0.0;
            weights[phase * taps + t] = static_cast<float>(w * cutoff);
        }

    const std::size_t frames = pcm->frames();
    const std::size_t channels = pcm->channels;
    const std::size_t outFrames = (frames - 1) * kPhases / step + 1;
    auto out = std::make_shared<Pcm>();
    out->rate = pcm->rate;
    out->channels = pcm->channels;
    out->samples.resize(outFrames * channels);
    std::vector<float> sum(channels);
    for (std::size_t n = 0; n < outFrames; ++n) {
        const std::uint64_t at = n * step;
        const auto before = static_cast<std::ptrdiff_t>(at / kPhases);
        const float* w = weights.data() + (at % kPhases) * taps;
        const std::ptrdiff_t first = before - reach + 1;
        const std::size_t from = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, -first));
        const std::size_t to = static_cast<std::size_t>(
            std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(frames) - first, 0, static_cast<std::ptrdiff_t>(taps)));
        std::fill(sum.begin(), sum.end(), 0.0f);
        const std::int16_t* src = pcm->samples.data() + (first + static_cast<std::ptrdiff_t>(from)) * static_cast<std::ptrdiff_t>(channels);
        if (channels == 1) {
            float mono = 0;
            for (std::size_t t = from; t < to; ++t) mono += w[t] * static_cast<float>(src[t - from]);
            sum[0] = mono;
        } else {
            for (std::size_t t = from; t < to; ++t)
                for (std::size_t c = 0; c < channels; ++c) sum[c] += w[t] * static_cast<float>(src[(t - from) * channels + c]);
        }
        for (std::size_t c = 0; c < channels; ++c)
            out->samples[n * channels + c] = static_cast<std::int16_t>(std::clamp(std::lround(sum[c]), -32768L, 32767L));
    }
    return out;
}

}  // namespace rondu::audio
