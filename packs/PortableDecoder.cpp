// WAV files (RIFF: PCM of 8, 16, 24 or 32 bits, 32-bit float, also in
// WAVE_FORMAT_EXTENSIBLE) through the player's RIFF reader (audio/RiffWave);
// Ogg Vorbis, MP3, FLAC and Ogg Opus go to the libraries of
// packs/LibraryDecoders. The bytes choose the codec, not the file's name,
// except for MP3 streams without a tag.
#include "packs/PortableDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "audio/RiffWave.h"
#include "base/AsciiCase.h"
#include "packs/LibraryDecoders.h"
#include "packs/PackMap.h"

namespace rondu::packs {
namespace {

Audio decodeWave(const std::string& bytes, const std::string& name, double maxSeconds) {
    const audio::RiffFormat format = audio::readRiffFormat(bytes, kPackBounds);
    switch (format.fault) {
    case audio::WaveFault::None: break;
    case audio::WaveFault::Bounds: checkPackFormat(format.rate, format.channels, name); break;
    case audio::WaveFault::Encoding:
        throw PackError(name + ": a WAV encoding rondu-scheme.exe does not read (convert it to 16-bit PCM)");
    default: throw PackError(name + ": a WAV file without its format or data");
    }
    Audio audio;
    audio.rate = format.rate;
    audio.channels = std::min(format.channels, kKeptChannels);
    audio.samples = audio::readRiffSamples(bytes, format, packFramesFor(maxSeconds, format.rate), kKeptChannels);
    return withSound(std::move(audio), name);
}

bool endsWith(const std::string& name, const char* ending) {
    const std::size_t n = std::strlen(ending);
    if (name.size() < n) return false;
    return sameNameIgnoringCase(std::string_view(name).substr(name.size() - n), ending);
}

}  // namespace

Audio PortableDecoder::decode(const std::string& bytes, const std::string& name, double maxSeconds) const {
    if (audio::isRiffWave(bytes)) return decodeWave(bytes, name, maxSeconds);
    if (bytes.compare(0, 4, "OggS") == 0) {
        // The first page holds the codec's identification header alone.
        const bool opus = bytes.substr(0, 64).find("OpusHead") != std::string::npos;
        return opus ? decodeOpus(bytes, name, maxSeconds) : decodeVorbis(bytes, name, maxSeconds);
    }
    if (bytes.compare(0, 4, "fLaC") == 0) return decodeFlac(bytes, name, maxSeconds);
    const bool mp3 = bytes.compare(0, 3, "ID3") == 0 || endsWith(name, ".mp3") ||
                     (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                      (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0);
    if (mp3) return decodeMp3(bytes, name, maxSeconds);
    throw PackError(name + ": not audio that rondu-scheme.exe reads (WAV, Ogg Vorbis, Ogg Opus, FLAC or MP3)");
}

}  // namespace rondu::packs
