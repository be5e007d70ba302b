#pragma once
// The media command strings of the system seam, the same on every system:
// wave files decoded once (WaveCache) and played through the system's
// output (PulseAudio on Linux, WASAPI on Windows).
//  - "open <path> [type waveaudio] alias <name>", "play <name>",
//    "close <name>" / "close all", "setaudio <name> pan to <n>"; anything
//    else returns an error code (the values are listed in MediaCommandParse.h).
//  - setaudio places an opened sound between the speakers (percent, left
//    negative): every later play of it is a two-channel sound placed there.
//  - play returns at once; close fades the sound out within a few
//    milliseconds; decoded files are cached by path, size and time.
//  - With a variation set, every play is drawn anew (audio/Variation.h).
//  - Without a sound device every sound is silent (the output says why,
//    once); the output looks for it again by itself.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/Output.h"

namespace rondu::audio {

class MediaCommands {
public:
    explicit MediaCommands(std::unique_ptr<Output> output);
    ~MediaCommands();
    MediaCommands(const MediaCommands&) = delete;
    MediaCommands& operator=(const MediaCommands&) = delete;

    // One command string as the player sends them; 0 on success, a non-zero error code otherwise.
    std::uint32_t send(std::string_view command);
    // The program's own volume, 1-200 %, for every sound (playing ones too);
    // above 100 % the mix's limiter keeps it from clipping.
    void setVolume(int percent);
    // How much each play differs in pitch and gain, 0 (not at all) to 100.
    void setVariation(int variation);
    // The output device by id, "" for the system's default (Output.h).
    void setDevice(const std::string& id);
    std::vector<base::OutputDevice> devices();

    // The output underneath, for the benchmarks' figures of the device.
    Output& output();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rondu::audio
