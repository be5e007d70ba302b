#include "audio/OutputBackends.h"
#include "audio/win32/WasapiOutput.h"

namespace rondu::audio {
namespace {

// WASAPI needs an output device at the time it is chosen; without one winmm's
// media control interface plays the commands (centred: it refuses setaudio).
const OutputBackend kBackends[] = {
    {"wasapi", &win32::WasapiOutput::endpointPresent,
     []() -> std::unique_ptr<Output> { return std::make_unique<win32::WasapiOutput>(); }},
    {"mci", [] { return true; }, nullptr},
};

}  // namespace

std::span<const OutputBackend> outputBackends() { return kBackends; }

}  // namespace rondu::audio
