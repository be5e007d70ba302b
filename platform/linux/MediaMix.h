#pragma once
// The sounds one output stream plays, mixed into 16-bit frames. A sound that
// is stopped fades out over a few milliseconds from the exact frame where it
// stands, so stopping it never clicks.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/linux/WaveCache.h"

namespace rondu::platform::linux_ {

inline constexpr double kFadeSeconds = 0.003;

struct Voice {
    std::uint64_t id = 0;
    PcmPtr pcm;
    std::size_t pos = 0;        // next frame to mix
    std::size_t fadeTotal = 0;  // 0: not fading
    std::size_t fadeLeft = 0;
    std::int64_t streamStart = -1;  // the output's frame index of frame 0, once written

    std::size_t framesLeft() const;
    void fadeOut();  // no-op when already fading
};

// Frames the voices still have to give.
std::size_t framesWanted(const std::vector<Voice>& voices);

// Mixes the next frames of every voice into out (frames x channels
// interleaved, saturated) and drops the voices that have ended.
void mixVoices(std::vector<Voice>& voices, std::int16_t* out, std::size_t frames, std::uint32_t channels);

}  // namespace rondu::platform::linux_
