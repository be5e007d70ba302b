#include "packs/Onsets.h"

#include <algorithm>
#include <cmath>

namespace rondu::packs {
namespace {

// The moment a rise is judged by, and the moments before it: short enough
// to tell a click 2 ms late, long enough that a ring's own wobble is no rise.
constexpr double kAfterMs = 2.0;
constexpr double kBeforeMs = 20.0;
// The grid the rise is searched on.
constexpr double kStepMs = 0.25;
// How far below the highest rise near a logged time an earlier peak may be
// and still be the sound's onset.
constexpr double kPeakSlackDb = 15.0;
// Under every power, so that silence (a generated recording) divides by nothing.
constexpr double kTinyPower = 1e-12;

}  // namespace

Energy::Energy(const Audio& audio) : rate_(audio.rate), sums_(audio.frames() + 1) {
    const std::size_t channels = audio.channels;
    for (std::size_t f = 0; f < audio.frames(); ++f) {
        double mono = 0;
        for (std::size_t c = 0; c < channels; ++c) mono += audio.samples[f * channels + c];
        mono /= static_cast<double>(channels);
        sums_[f + 1] = sums_[f] + mono * mono;
    }
}

double Energy::lengthMs() const { return 1000.0 * static_cast<double>(sums_.size() - 1) / rate_; }

double Energy::power(double fromMs, double toMs) const {
    const auto frame = [&](double ms) {
        const double f = std::floor(ms * rate_ / 1000.0);
        return static_cast<std::size_t>(std::clamp(f, 0.0, static_cast<double>(sums_.size() - 1)));
    };
    const std::size_t from = frame(fromMs), to = frame(toMs);
    if (to <= from) return 0;
    return (sums_[to] - sums_[from]) / static_cast<double>(to - from);
}

double Energy::riseDb(double ms, double floor) const {
    const double under = floor + kTinyPower;
    return 10.0 * std::log10((power(ms, ms + kAfterMs) + under) / (power(ms - kBeforeMs, ms) + under));
}

double estimateLatency(const Energy& energy, std::span<const double> times, double floor) {
    // Each event's rise on the grid around its logged time, once.
    const double reach = kMaxLatencyMs + kJitterMs;
    const auto steps = static_cast<std::size_t>(std::lround(2 * reach / kStepMs)) + 1;
    std::vector<std::vector<double>> rises;
    rises.reserve(times.size());
    for (const double t : times) {
        auto& rise = rises.emplace_back(steps);
        for (std::size_t s = 0; s < steps; ++s)
            rise[s] = std::max(0.0, energy.riseDb(t - reach + static_cast<double>(s) * kStepMs, floor));
    }
    // Each latency scores the best rise of every event within the jitter of it.
    const auto jitter = static_cast<std::size_t>(std::lround(kJitterMs / kStepMs));
    double best = -1, latency = 0;
    for (std::size_t centre = jitter; centre + jitter < steps; ++centre) {
        double score = 0;
        for (const auto& rise : rises)
            score += *std::max_element(rise.begin() + static_cast<std::ptrdiff_t>(centre - jitter),
                                       rise.begin() + static_cast<std::ptrdiff_t>(centre + jitter + 1));
        if (score > best) {
            best = score;
            latency = -reach + static_cast<double>(centre) * kStepMs;
        }
    }
    // The scores are flat across the jitter's width: the middle of the
    // events' own best rises near it is the latency.
    std::vector<double> offsets;
    for (const auto& rise : rises) {
        double most = 0, at = 0;
        for (std::size_t s = 0; s < steps; ++s) {
            const double offset = -reach + static_cast<double>(s) * kStepMs;
            if (std::fabs(offset - latency) <= kJitterMs && rise[s] > most) {
                most = rise[s];
                at = offset;
            }
        }
        if (most >= kMinRiseDb) offsets.push_back(at);
    }
    if (offsets.empty()) return latency;
    std::nth_element(offsets.begin(), offsets.begin() + static_cast<std::ptrdiff_t>(offsets.size() / 2), offsets.end());
    return offsets[offsets.size() / 2];
}

Onset findOnset(const Energy& energy, double expectedMs, double floor) {
    std::vector<Onset> grid;
    for (double ms = expectedMs - kJitterMs - kStepMs; ms <= expectedMs + kJitterMs + kStepMs; ms += kStepMs)
        if (ms >= 0 && ms + kAfterMs <= energy.lengthMs()) grid.push_back({ms, energy.riseDb(ms, floor)});
    double most = 0;
    for (const auto& point : grid) most = std::max(most, point.riseDb);
    if (most < kMinRiseDb) return {};
    // A click may rise twice as it is pressed home: the sound begins at the
    // first of its peaks that comes near the highest.
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (grid[i].riseDb >= std::max(kMinRiseDb, most - kPeakSlackDb) &&
            (i + 1 == grid.size() || grid[i].riseDb >= grid[i + 1].riseDb))
            return grid[i];
    return {};
}

double likeness(std::span<const float> a, std::span<const float> b, std::size_t maxShift, std::size_t lengthFrames) {
    const std::size_t length = std::min({a.size(), b.size(), lengthFrames});
    if (length <= maxShift) return 0;
    double best = 0;
    const auto shifts = static_cast<std::ptrdiff_t>(maxShift);
    for (std::ptrdiff_t shift = -shifts; shift <= shifts; ++shift) {
        const std::size_t intoA = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, shift));
        const std::size_t intoB = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, -shift));
        double ab = 0, aa = 0, bb = 0;
        for (std::size_t i = 0; i + maxShift < length; ++i) {
            const double x = a[i + intoA], y = b[i + intoB];
            ab += x * y;
            aa += x * x;
            bb += y * y;
        }
        if (aa > 0 && bb > 0) best = std::max(best, ab / std::sqrt(aa * bb));
    }
    return best;
}

}  // namespace rondu::packs
