// Pack audio on Linux through libsndfile, from memory (the bytes may come
// out of a zip): every container and codec the installed libsndfile reads,
// which on Debian 12 covers WAV, Ogg Vorbis, FLAC, MP3 and Opus. More than
// two channels keep the first two; rates outside 8-192 kHz are refused.
#include "packs/linux/SndfileDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "audio/linux/SndfileReading.h"
#include "packs/PackMap.h"

namespace rondu::packs {
namespace {

struct Memory {
    const std::string* bytes;
    sf_count_t at = 0;
};

sf_count_t length(void* data) { return static_cast<sf_count_t>(static_cast<Memory*>(data)->bytes->size()); }
sf_count_t seek(sf_count_t offset, int whence, void* data) {
    auto& m = *static_cast<Memory*>(data);
    const sf_count_t size = static_cast<sf_count_t>(m.bytes->size());
    const sf_count_t base = whence == SEEK_CUR ? m.at : whence == SEEK_END ? size : 0;
    m.at = std::clamp<sf_count_t>(base + offset, 0, size);
    return m.at;
}
sf_count_t read(void* to, sf_count_t count, void* data) {
    auto& m = *static_cast<Memory*>(data);
    const sf_count_t n = std::min<sf_count_t>(count, static_cast<sf_count_t>(m.bytes->size()) - m.at);
    std::memcpy(to, m.bytes->data() + m.at, static_cast<std::size_t>(n));
    m.at += n;
    return n;
}
sf_count_t write(const void*, sf_count_t, void*) { return 0; }
sf_count_t tell(void* data) { return static_cast<Memory*>(data)->at; }

}  // namespace

Audio SndfileDecoder::decode(const std::string& bytes, const std::string& name, double maxSeconds) const {
    SF_VIRTUAL_IO io{length, seek, read, write, tell};
    Memory memory{&bytes};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!file) throw PackError(name + ": not audio that rondu-scheme reads (" + sf_strerror(nullptr) + ")");
    struct Closer {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{file};
    checkPackFormat(info.samplerate, info.channels, name);
    Audio audio;
    audio.rate = static_cast<unsigned>(info.samplerate);
    audio.channels = std::min(static_cast<unsigned>(info.channels), kKeptChannels);
    audio.samples = audio::linux_::readSndfileFrames(
        file, info, static_cast<sf_count_t>(packFramesFor(maxSeconds, info.samplerate)), kKeptChannels);
    return withSound(std::move(audio), name);
}

}  // namespace rondu::packs
