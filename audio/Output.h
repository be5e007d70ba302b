#pragma once
// What the media commands need of a system's sound output: start a decoded
// sound now, fade one out, set the program's own loudness, choose the device.
// Every call but devices() returns at once; a missing device makes sounds
// silent, never an error that stops the program. (audio/linux/PulseOutput,
// audio/win32/WasapiOutput.)
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/OutputFigures.h"
#include "base/OutputDevice.h"
#include "audio/WaveCache.h"

namespace rondu::audio {

// The player's name for the record it shares with the system seam.
using OutputDevice = base::OutputDevice;

class Output {
public:
    virtual ~Output() = default;
    // Returns the sound's id for stop, or 0 when it cannot play right now.
    // level scales this sound alone (a press's variation), in the mix, so
    // the limiter keeps a louder one from clipping (MediaMix.h).
    virtual std::uint64_t start(PcmPtr pcm, float level = 1.0f) = 0;
    // Fades the sound out within a few milliseconds (no click); unknown or
    // finished ids are ignored.
    virtual void stop(std::uint64_t id) = 0;
    // The loudness of every sound, 0 to kMaxGain (MediaMix.h), sounds already
    // playing included (reached over a few milliseconds, see Gain there).
    virtual void setVolume(float volume) = 0;
    // Where sounds play: a device's id, "" for the system's default (followed
    // when it changes). While the chosen device is missing sounds play on
    // the default, and go back to it when it returns.
    virtual void setDevice(const std::string& id) = 0;
    // The devices there are now; may wait for the system's answer.
    virtual std::vector<base::OutputDevice> devices() = 0;
    // Called, on a thread of the output's own, whenever devices() may answer
    // otherwise; nullptr for no more calls. It must not call the output. An
    // output that cannot tell never calls it (the system seam then watches
    // the devices itself).
    virtual void onDevicesChanged(std::function<void()> changed) { (void)changed; }
    // Its stream's figures, for the benchmarks; nullptr when it has none.
    virtual OutputFigures* figures() { return nullptr; }
};

}  // namespace rondu::audio
