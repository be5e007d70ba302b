#pragma once
// The seam between the importer and an audio decoder (libsndfile on Linux;
// PortableDecoder on Windows): bytes of a pack file in, float samples out.
#include <cstddef>
#include <string>
#include <vector>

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

}  // namespace rondu::packs
