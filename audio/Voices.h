#pragma once
// The sounds an output plays at once, each a voice: the output hands out the
// ids (never 0, which says "not playing") and keeps at most kMaxVoices: one
// more drops the oldest, so a burst of keys never grows the mix without end
// (the typing side's rotating aliases cut at the same count). A stopped voice fades out over a few
// milliseconds from the exact frame where it stands, so stopping never clicks.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/WaveCache.h"

namespace rondu::audio {

inline constexpr std::size_t kMaxVoices = 8;
inline constexpr double kFadeSeconds = 0.003;

struct Voice {
    std::uint64_t id = 0;
    PcmPtr pcm;
    std::size_t pos = 0;        // next frame to mix
    std::size_t fadeTotal = 0;  // 0: not fading
    std::size_t fadeLeft = 0;
    std::int64_t streamStart = -1;  // the output's frame index of frame 0, once written
    float level = 1.0f;             // this sound's own gain in the mix

    std::size_t framesLeft() const;
    void fadeOut();  // no-op when already fading
};

// One output's ids, so that an id names one sound across all its streams.
class VoiceIds {
public:
    std::uint64_t next() { return next_++; }

private:
    std::uint64_t next_ = 1;
};

// Adds pcm as the newest voice, the oldest dropped first when kMaxVoices
// already sound; returns the new voice.
Voice& addVoice(std::vector<Voice>& voices, PcmPtr pcm, VoiceIds& ids, float level = 1.0f);
// The voice of this id, nullptr when it has ended or was never there.
Voice* findVoice(std::vector<Voice>& voices, std::uint64_t id);

}  // namespace rondu::audio
