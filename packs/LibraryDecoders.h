#pragma once
// The codecs that PortableDecoder hands to kept libraries: Ogg Vorbis
// (stb_vorbis, packs/VorbisDecoder), MP3 (libmpg123), FLAC (libFLAC) and
// Ogg Opus (opusfile). Each decodes from memory at most maxSeconds, keeps the
// first two channels and throws PackError naming the file when the bytes are
// damaged.
#include <string>

#include "packs/Audio.h"

namespace rondu::packs {

Audio decodeVorbis(const std::string& bytes, const std::string& name, double maxSeconds);
Audio decodeMp3(const std::string& bytes, const std::string& name, double maxSeconds);
Audio decodeFlac(const std::string& bytes, const std::string& name, double maxSeconds);
Audio decodeOpus(const std::string& bytes, const std::string& name, double maxSeconds);

}  // namespace rondu::packs
