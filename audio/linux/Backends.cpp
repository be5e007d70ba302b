#include "audio/OutputBackends.h"
#include "audio/linux/PulseOutput.h"

namespace rondu::audio {
namespace {

// The sound server may come later: the output waits for it in the background,
// so it is always the one to take.
const OutputBackend kBackends[] = {
    {"pulseaudio", [] { return true; }, []() -> std::unique_ptr<Output> { return std::make_unique<linux_::PulseOutput>(); }},
};

}  // namespace

std::span<const OutputBackend> outputBackends() { return kBackends; }

}  // namespace rondu::audio
