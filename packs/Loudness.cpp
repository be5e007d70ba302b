#include "packs/Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "packs/Shape.h"

namespace rondu::packs {
namespace {

// A source "clips" when its peak reaches full scale (within one and a half 16-bit steps: 32767 counts).
constexpr double kClipLevel = 1.0 - 1.5 / 32768.0;

double toDbfs(double linear) { return 20.0 * std::log10(linear); }

}  // namespace

double fromDbfs(double dbfs) { return std::pow(10.0, dbfs / 20.0); }

double pressLevelDbfs(std::span<const float> samples, unsigned channels, unsigned rate) {
    if (channels == 0 || rate == 0) return -std::numeric_limits<double>::infinity();
    const auto frames = static_cast<std::size_t>(std::lround(kLevelWindowMs * rate / 1000.0));
    const std::size_t window = std::max<std::size_t>(1, frames) * channels;
    double sum = 0;
    for (std::size_t i = 0; i < std::min(window, samples.size()); ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return sum > 0 ? toDbfs(std::sqrt(sum / static_cast<double>(window))) : -std::numeric_limits<double>::infinity();
}

double keptLevelGain(double peak) { return peak >= kClipLevel ? fromDbfs(kPeakCeilingDbfs) / peak : 1.0; }

PackLevel packLevel(double letterDbfs, double peak) {
    if (!(letterDbfs >= kSilenceDbfs) || peak <= 0)
        return {1.0, "level: kept as it is (the letter sound is silent: nothing to measure)"};
    const double wantedDb = kSchemeLetterDbfs - letterDbfs;
    const double gainDb = std::min(wantedDb, kPeakCeilingDbfs - toDbfs(peak));
    char text[160];
    std::snprintf(text, sizeof text,
                  "level: letter.wav at %.1f dBFS (RMS of its first %.0f ms); the whole pack %s %.1f dB", letterDbfs,
                  kLevelWindowMs, gainDb < 0 ? "lowered" : "raised", std::fabs(gainDb));
    std::string line = text;
    if (gainDb == wantedDb)
        std::snprintf(text, sizeof text, " to %.1f dBFS", kSchemeLetterDbfs);
    else
        std::snprintf(text, sizeof text, ", not to %.1f dBFS: its loudest sound would go past %.0f dBFS",
                      kSchemeLetterDbfs, kPeakCeilingDbfs);
    line += text;
    return {fromDbfs(gainDb), line};
}

}  // namespace rondu::packs
