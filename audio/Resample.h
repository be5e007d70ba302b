#pragma once
// A sound played at another pitch: band-limited resampling (a Kaiser-windowed
// sinc) in our own mix, so the stream's rate, and with it the stream, stays the
// same for every press.
#include "audio/WaveCache.h"

namespace rondu::audio {

// The sound with frame n taken from the original at n * speed (speed above
// 1: higher and shorter). Before it is read faster the sound is low-passed
// below the new Nyquist frequency, so a higher pitch adds no aliasing.
// The speed is taken to the nearest 1/256 (under 7 cents); a speed that is
// then 1 (or a sound without frames) returns pcm itself.
PcmPtr resampled(const PcmPtr& pcm, double speed);

}  // namespace rondu::audio
