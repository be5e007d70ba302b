#pragma once
// Hearing where key sounds begin in a recording of typing. A sound is found
// by the rise of its energy over what came just before, not by a level, so
// that a press is heard while the last key's release still rings and a
// quiet recording is read as a loud one. Times are milliseconds from the
// recording's first sample.
#include <cstddef>
#include <span>
#include <vector>

#include "packs/Audio.h"

namespace rondu::packs {

// The microphone's latency against the key log: at most this either way.
inline constexpr double kMaxLatencyMs = 30.0;
// How far one logged time may stray from the constant part.
inline constexpr double kJitterMs = 5.0;
// Less rise than this over the last moments is no new sound.
inline constexpr double kMinRiseDb = 6.0;

// The recording's energy, all channels as one.
class Energy {
public:
    explicit Energy(const Audio& audio);
    double rate() const { return rate_; }
    double lengthMs() const;
    // The mean square between two times (clipped to the recording).
    double power(double fromMs, double toMs) const;
    // How much louder the next moment is than the moments before it, in dB,
    // with `floor` (a power: the room's noise) under both so that noise
    // alone rises by nothing.
    double riseDb(double ms, double floor) const;

private:
    double rate_;
    std::vector<double> sums_;  // sums_[n]: the sum of squares of the first n frames
};

// The constant part of the latency: where, shifted by it, the logged times
// find the most rise. `times` are the logged times of every event.
double estimateLatency(const Energy& energy, std::span<const double> times, double floor);

struct Onset {
    double ms = 0;
    double riseDb = 0;
};

// The onset nearest in rise to `expectedMs` within the jitter either way;
// none (riseDb 0) when nothing there rises by kMinRiseDb.
Onset findOnset(const Energy& energy, double expectedMs, double floor);

// How alike two sounds are (mono, the same rate, from their onsets): the
// largest normalised cross-correlation over small shifts, over the shorter
// one's length up to `lengthFrames`. 1 for the same sound at any gain.
double likeness(std::span<const float> a, std::span<const float> b, std::size_t maxShift, std::size_t lengthFrames);

}  // namespace rondu::packs
