#pragma once
// The seam between the importer and an audio decoder (libsndfile on Linux;
// PortableDecoder on Windows): bytes of a pack file in, float samples out,
// and the rules every decoder keeps.
#include <cstddef>
#include <string>
#include <vector>

#include "audio/WaveCache.h"

namespace rondu::packs {

struct Audio {
    unsigned rate = 0;
    unsigned channels = 0;        // 1 or 2: a decoder keeps the first two of more
    std::vector<float> samples;   // interleaved, full scale = 1.0 (float sources may exceed it)
    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
};

class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;
    // Decodes at most maxSeconds from the start of the file. PackError
    // naming `name` when the bytes are not audio it reads.
    virtual Audio decode(const std::string& bytes, const std::string& name, double maxSeconds) const = 0;
};

// What a pack's audio may be: 8-192 kHz, any number of channels (the first
// two are kept); a WAV file in PCM or 32-bit float, its header's frame size
// not looked at.
inline constexpr audio::WaveBounds kPackBounds{8000, 192000, 0xFFFF, false, false};
inline constexpr unsigned kKeptChannels = 2;

// PackError naming `name` when rate or channels are outside kPackBounds.
void checkPackFormat(long rate, long channels, const std::string& name);
// The frames a decoder reads for at most maxSeconds: one more, so the
// importer can tell a sound that goes on from one that ends there.
std::size_t packFramesFor(double maxSeconds, long rate);
// The decoded audio, or PackError naming `name` when it holds no sample.
Audio withSound(Audio audio, const std::string& name);

}  // namespace rondu::packs
