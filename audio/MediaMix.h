#pragma once
// The sounds one output stream plays (audio/Voices.h), mixed into 16-bit
// frames, and the choice of a stream for a new sound.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/Voices.h"
#include "audio/WaveCache.h"

namespace rondu::audio {

// A sound placed between the speakers, pan -1 (left) to 1 (right), as a
// two-channel sound of its own for one voice: a mono sound is placed there,
// a two-channel one balanced. Pan 0 keeps the samples exactly (a mono sound
// on both channels). A sound of more channels is returned as it is.
PcmPtr placeSound(const PcmPtr& pcm, float pan);

// Frames the voices still have to give.
std::size_t framesWanted(const std::vector<Voice>& voices);

// The program's own volume, applied to the mix: a new level is reached over
// kGainRampSeconds, so a change in the middle of a sound does not click. Up
// to 1 it only ever lowers the samples. Above 1 (or with a voice louder than
// its recording) a limiter follows it: it looks kLimiterLookaheadSeconds
// ahead into the voices' own frames, which are all known, so it lowers the
// gain smoothly before a peak instead of clipping it, adds no delay, and
// comes back over kLimiterReleaseSeconds. No sample then passes
// kLimiterCeiling; one voice at unit gain never touches it, so at the
// default volume the mix is exactly what it was without a limiter.
inline constexpr double kGainRampSeconds = 0.005;
inline constexpr float kMaxGain = 2.0f;
inline constexpr double kLimiterLookaheadSeconds = 0.002;
inline constexpr double kLimiterReleaseSeconds = 0.08;
inline constexpr float kLimiterCeiling = 32767.0f * 0.966f;  // -0.3 dBFS
struct Gain {
    float current = 1.0f;
    float target = 1.0f;
    float limit = 1.0f;  // the limiter's own gain, 1 while it rests
};

// Mixes the next frames of every voice into out (frames x channels
// interleaved, each voice at its level, scaled by the gain, limited or
// saturated) and drops the voices that have ended; the gain moves toward its
// target frame by frame.
void mixVoices(std::vector<Voice>& voices, std::int16_t* out, std::size_t frames, std::uint32_t channels,
               Gain& gain, std::uint32_t rate);
// The same at full volume.
void mixVoices(std::vector<Voice>& voices, std::int16_t* out, std::size_t frames, std::uint32_t channels);

// A playback stream as the choice of a stream for a new sound sees it.
struct StreamLoad {
    std::uint32_t rate = 0;
    std::uint32_t channelCount = 0;
    bool idle = true;            // no sound to play
    std::size_t framesLeft = 0;  // until its sounds are done
    std::uint64_t lastUse = 0;   // larger: used more recently
};

inline constexpr std::size_t kStreamsPerFormat = 3;
inline constexpr std::size_t kMaxStreams = 8;

// Indexes into the streams, -1 for none.
struct StreamPick {
    int take = -1;         // the stream to take; -1: open a new one
    int close = -1;        // before opening: the stream to close to make room
    int ifOpenFails = -1;  // the stream to take when the new one will not open
};

// Which stream a new sound of a format takes: an idle stream of that format;
// else, once the format has kStreamsPerFormat streams, the one whose sounds
// are done soonest; else a new stream, for which the least recently used one
// is closed when kMaxStreams are open. A new sound never waits behind a
// fading one while a stream is free.
StreamPick chooseStream(const std::vector<StreamLoad>& streams, std::uint32_t rate, std::uint32_t channelCount);

}  // namespace rondu::audio
