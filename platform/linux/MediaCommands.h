#pragma once
// The media command strings of the system seam on Linux: wave files decoded
// with libsndfile and played through the sound server (PulseAudio, or
// PipeWire's pulse server).
//  - "open <path> [type waveaudio] alias <name>", "play <name>",
//    "close <name>" / "close all"; anything else returns an error code
//    (the values are listed in MediaCommandParse.h).
//  - play returns at once; close fades the sound out within a few
//    milliseconds; decoded files are cached by path, size and time.
//  - Without a sound server every sound is silent and one reported line
//    says so; the connection comes back by itself.
#include <cstdint>
#include <memory>
#include <string_view>

namespace rondu::platform::linux_ {

class PulseOutput;

class MediaCommands {
public:
    MediaCommands();
    ~MediaCommands();
    MediaCommands(const MediaCommands&) = delete;
    MediaCommands& operator=(const MediaCommands&) = delete;

    // One command string as the player sends them; 0 on success, a non-zero error code otherwise.
    std::uint32_t send(std::string_view command);
    // The program's own volume, 1-100 %, for every sound (playing ones too).
    void setVolume(int percent);

    // The player underneath, for the benchmarks' figures of the server.
    PulseOutput& output();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rondu::platform::linux_
