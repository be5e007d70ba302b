#pragma once
#include "packs/Audio.h"

namespace rondu::packs {

// WAV (PCM 8 to 32 bits, 32-bit float) read here, and Ogg Vorbis through
// stb_vorbis: what rondu-scheme.exe decodes with no system library. Other
// codecs (MP3, FLAC, Opus) get a message naming the file and asking for a
// WAV or Ogg Vorbis copy.
class PortableDecoder : public AudioDecoder {
public:
    Audio decode(const std::string& bytes, const std::string& name, double maxSeconds) const override;
};

}  // namespace rondu::packs
