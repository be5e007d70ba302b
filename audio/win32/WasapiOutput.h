#pragma once
// Plays decoded PCM through WASAPI shared mode on its own thread; every call
// returns at once. Nothing is held while quiet: the first sound creates the
// audio client and its thread, and a quiet second releases both.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/Output.h"

namespace rondu::audio::win32 {

class WasapiOutput : public audio::Output {
public:
    WasapiOutput();
    ~WasapiOutput() override;
    WasapiOutput(const WasapiOutput&) = delete;
    WasapiOutput& operator=(const WasapiOutput&) = delete;

    // Whether the system has a default output device to play to now: false
    // without one, with the audio service stopped, or on a system before
    // WASAPI. The caller then keeps to the media control interface.
    static bool endpointPresent();

    std::uint64_t start(audio::PcmPtr pcm, float level = 1.0f) override;
    void stop(std::uint64_t id) override;
    void setVolume(float volume) override;
    void setDevice(const std::string& id) override;
    std::vector<base::OutputDevice> devices() override;

    // For the benchmarks and tests: how often a client was made, and how
    // many of those were IAudioClient3 streams at a small engine period (the
    // rest fell back to IAudioClient); the last one's endpoint and buffer;
    // how often the device ran dry while a sound still had frames to give
    // (a gap), and whether the render thread is there at all.
    struct Counts {
        std::uint64_t clients = 0;
        std::uint64_t smallPeriodClients = 0;
        std::string endpoint;
        std::uint32_t bufferFrames = 0;
        std::uint64_t gaps = 0;
        std::uint64_t wakeups = 0;
        bool threadAlive = false;
    };
    Counts counts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rondu::audio::win32
