#pragma once
// Plays decoded PCM through the sound server on its own thread. Every call
// returns at once: a missing server makes sounds silent, says so once
// (report(), Diagnostics.h), and is looked for again in the background.
#include <cstdint>
#include <functional>
#include <memory>

#include "audio/Output.h"

namespace rondu::audio::linux_ {

// The name of the player's streams (their media.name), as the sound server
// and its mixers list them.
inline constexpr const char* kStreamName = "typing sound";

class PulseOutput : public audio::Output, public audio::OutputFigures {
public:
    PulseOutput();
    ~PulseOutput();
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    // Starts the sound now; returns its id for stop, or 0 when there is no
    // sound server at the moment.
    std::uint64_t start(audio::PcmPtr pcm, float level = 1.0f) override;
    // Fades the sound out within a few milliseconds (no click); unknown or
    // finished ids are ignored.
    void stop(std::uint64_t id) override;
    // The loudness of every sound, 0 to kMaxGain, sounds already playing included
    // (reached over a few milliseconds, see Gain).
    void setVolume(float volume) override;
    void setDevice(const std::string& id) override;
    // The server's sinks; waits for its answer (one round trip).
    std::vector<base::OutputDevice> devices() override;
    // Called on the player's own thread whenever devices() may answer
    // otherwise (SinkWatch::onListChange).
    void onDevicesChanged(std::function<void()> changed) override;
    OutputFigures* figures() override { return this; }

    ServerTiming serverTiming() override;
    std::uint64_t underruns() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rondu::audio::linux_
