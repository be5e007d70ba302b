// WAV files (RIFF: PCM of 8, 16, 24 or 32 bits, 32-bit float, also in
// WAVE_FORMAT_EXTENSIBLE) parsed here, Ogg Vorbis through stb_vorbis from
// Debian's libstb-dev compiled in; MP3, FLAC and Ogg Opus go to the
// libraries of packs/LibraryDecoders. The bytes choose the codec, not the
// file's name, except for MP3 streams without a tag.
#include "packs/PortableDecoder.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "packs/LibraryDecoders.h"
#include "packs/PackMap.h"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace rondu::packs {
namespace {

std::uint32_t little(const std::string& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

void checkFormat(unsigned rate, unsigned channels, const std::string& name) {
    if (channels < 1 || rate < 8000 || rate > 192000)
        throw PackError(name + ": unsupported sample rate or channel count");
}

Audio decodeWave(const std::string& b, const std::string& name, double maxSeconds) {
    auto bad = [&](const char* what) { return PackError(name + ": " + what); };
    unsigned format = 0, channels = 0, rate = 0, bits = 0;
    std::size_t at = 12, dataAt = 0, dataSize = 0;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const std::size_t size = little(b, at + 4, 4);
        const std::size_t body = at + 8;
        const std::size_t available = std::min(size, b.size() - body);
        if (id == "fmt " && available >= 16) {
            format = little(b, body, 2);
            channels = little(b, body + 2, 2);
            rate = little(b, body + 4, 4);
            bits = little(b, body + 14, 2);
            if (format == 0xFFFE && available >= 26) format = little(b, body + 24, 2);
        } else if (id == "data") {
            dataAt = body;
            dataSize = available;
            break;
        }
        at = body + size + (size & 1);
    }
    if (!dataAt || !channels) throw bad("a WAV file without its format or data");
    checkFormat(rate, channels, name);
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floats = format == 3 && bits == 32;
    if (!pcm && !floats) throw bad("a WAV encoding rondu-scheme.exe does not read (convert it to 16-bit PCM)");
    const std::size_t bytes = bits / 8;
    const std::size_t frameBytes = bytes * channels;
    const std::size_t frames = std::min(dataSize / frameBytes, static_cast<std::size_t>(maxSeconds * rate) + 1);
    Audio audio;
    audio.rate = rate;
    audio.channels = std::min(channels, 2u);
    audio.samples.reserve(frames * audio.channels);
    for (std::size_t f = 0; f < frames; ++f) {
        for (unsigned c = 0; c < audio.channels; ++c) {
            const std::size_t p = dataAt + f * frameBytes + c * bytes;
            float v;
            if (floats) {
                const std::uint32_t word = little(b, p, 4);
                std::memcpy(&v, &word, 4);
            } else if (bits == 8) {
                v = (static_cast<float>(static_cast<unsigned char>(b[p])) - 128.0f) / 128.0f;
            } else {
                const std::uint32_t word = little(b, p, static_cast<int>(bytes)) << (32 - bits);
                v = static_cast<float>(static_cast<std::int32_t>(word)) / 2147483648.0f;
            }
            audio.samples.push_back(v);
        }
    }
    if (audio.samples.empty()) throw bad("holds no sound");
    return audio;
}

Audio decodeVorbis(const std::string& b, const std::string& name, double maxSeconds) {
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(b.data()),
                                                static_cast<int>(b.size()), &error, nullptr);
    if (!vorbis) throw PackError(name + ": a damaged Ogg Vorbis file");
    struct Closer {
        stb_vorbis* v;
        ~Closer() { stb_vorbis_close(v); }
    } closer{vorbis};
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    checkFormat(info.sample_rate, static_cast<unsigned>(info.channels), name);
    Audio audio;
    audio.rate = info.sample_rate;
    audio.channels = std::min(static_cast<unsigned>(info.channels), 2u);
    const auto wanted = static_cast<std::size_t>(maxSeconds * info.sample_rate) + 1;
    std::vector<float> block(4096 * 2);
    std::size_t done = 0;
    while (done < wanted) {
        const int want = static_cast<int>(std::min<std::size_t>(4096, wanted - done));
        const int got = stb_vorbis_get_samples_float_interleaved(vorbis, static_cast<int>(audio.channels),
                                                                 block.data(), want * static_cast<int>(audio.channels));
        if (got <= 0) break;
        audio.samples.insert(audio.samples.end(), block.begin(), block.begin() + got * audio.channels);
        done += static_cast<std::size_t>(got);
    }
    if (audio.samples.empty()) throw PackError(name + ": holds no sound");
    return audio;
}

bool endsWith(const std::string& name, const char* ending) {
    const std::size_t n = std::strlen(ending);
    if (name.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != ending[i]) return false;
    return true;
}

}  // namespace

Audio PortableDecoder::decode(const std::string& bytes, const std::string& name, double maxSeconds) const {
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
        return decodeWave(bytes, name, maxSeconds);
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
