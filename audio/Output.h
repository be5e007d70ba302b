#pragma once
// What the media commands need of a system's sound output: start a decoded
// sound now, fade one out, set the program's own loudness. Every call returns
// at once; a missing device makes sounds silent, never an error that stops
// the program. (audio/linux/PulseOutput, audio/win32/WasapiOutput.)
#include <cstdint>

#include "audio/WaveCache.h"

namespace rondu::audio {

class Output {
public:
    virtual ~Output() = default;
    // Returns the sound's id for stop, or 0 when it cannot play right now.
    virtual std::uint64_t start(PcmPtr pcm) = 0;
    // Fades the sound out within a few milliseconds (no click); unknown or
    // finished ids are ignored.
    virtual void stop(std::uint64_t id) = 0;
    // The loudness of every sound, 0-1, sounds already playing included
    // (reached over a few milliseconds, see Gain in MediaMix.h).
    virtual void setVolume(float volume) = 0;
};

}  // namespace rondu::audio
