#pragma once
// The one libsndfile reading loop: the player's wave files and
// rondu-scheme's pack audio on Linux both read through it.
#include <sndfile.h>

#include <vector>

namespace rondu::audio::linux_ {

// Up to maxFrames frames as floats of full scale 1 (libsndfile's float read:
// integer formats exactly, float formats as stored), interleaved, keeping the
// first keepChannels channels (all when 0). The header's frame count may lie
// (a truncated file claiming gigabytes), so it reads until the data ends
// rather than reserving what the header claims.
std::vector<float> readSndfileFrames(SNDFILE* file, const SF_INFO& info, sf_count_t maxFrames, int keepChannels = 0);

}  // namespace rondu::audio::linux_
