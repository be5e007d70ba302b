#pragma once
#include "packs/Audio.h"

namespace rondu::packs {

// Everything libsndfile reads (Debian 12's: WAV, Ogg Vorbis, FLAC, MP3, Opus, ...).
class SndfileDecoder : public AudioDecoder {
public:
    Audio decode(const std::string& bytes, const std::string& name, double maxSeconds) const override;
};

}  // namespace rondu::packs
