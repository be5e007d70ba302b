#include "packs/Audio.h"

#include "packs/PackMap.h"

namespace rondu::packs {

void checkPackFormat(long rate, long channels, const std::string& name) {
    if (!kPackBounds.allows(rate, channels)) throw PackError(name + ": unsupported sample rate or channel count");
}

std::size_t packFramesFor(double maxSeconds, long rate) { return static_cast<std::size_t>(maxSeconds * rate) + 1; }

Audio withSound(Audio audio, const std::string& name) {
    if (audio.samples.empty()) throw PackError(name + ": holds no sound");
    return audio;
}

}  // namespace rondu::packs
