#pragma once
// The sound outputs of this system, most wanted first: each row names one,
// says whether it can play here now and makes it. A new output is one row
// (audio/linux/Backends.cpp, audio/win32/Backends.cpp), not a branch in the
// system seam.
#include <memory>
#include <span>

#include "audio/Output.h"

namespace rondu::audio {

struct OutputBackend {
    const char* name;
    bool (*available)();
    // nullptr for an output that takes the media commands as they are, not
    // decoded sound (Windows' media control interface): the system seam
    // then sends them on itself.
    std::unique_ptr<Output> (*make)();
};

std::span<const OutputBackend> outputBackends();

// What the first available row makes; nullptr when none is, or when the
// first is one that takes the commands as they are.
std::unique_ptr<Output> chooseOutput();

}  // namespace rondu::audio
