#pragma once
#include "packs/Audio.h"

namespace rondu::packs {

// What rondu-scheme.exe decodes with no system library: WAV (PCM 8 to 32
// bits, 32-bit float) read here, Ogg Vorbis through stb_vorbis, and MP3,
// FLAC and Ogg Opus through the statically linked libraries of
// packs/LibraryDecoders. Anything else gets a message naming the file.
class PortableDecoder : public AudioDecoder {
public:
    Audio decode(const std::string& bytes, const std::string& name, double maxSeconds) const override;
};

}  // namespace rondu::packs
