#pragma once
// A RIFF/WAVE reader with no library under it, for systems without
// libsndfile (Windows): PCM of 8, 16, 24 and 32 bits and 32/64-bit float,
// plain or in the extensible header. Samples come out as libsndfile's float
// read gives them on Linux, so a scheme sounds the same on both systems.
#include <string_view>

#include "audio/WaveCache.h"

namespace rondu::audio {

// bytes: the whole file. Longer sounds are cut at maxSeconds; a data chunk
// that claims more than the file holds is read as far as it goes.
WaveLoad decodeRiffWave(std::string_view bytes, double maxSeconds = 10.0);

}  // namespace rondu::audio
