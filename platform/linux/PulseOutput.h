#pragma once
// Plays decoded PCM through the sound server on its own thread. Every call
// returns at once: a missing server makes sounds silent, says so once on
// stderr, and is looked for again in the background.
#include <cstdint>
#include <memory>

#include "platform/linux/WaveCache.h"

namespace rondu::platform::linux_ {

class PulseOutput {
public:
    PulseOutput();
    ~PulseOutput();
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    // Starts the sound now; returns its id for stop, or 0 when there is no
    // sound server at the moment.
    std::uint64_t start(PcmPtr pcm);
    // Fades the sound out within a few milliseconds (no click); unknown or
    // finished ids are ignored.
    void stop(std::uint64_t id);
    // The loudness of every sound, 0-1, sounds already playing included
    // (reached over a few milliseconds, see Gain).
    void setVolume(float volume);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rondu::platform::linux_
