#pragma once
// Wave files decoded once to 16-bit PCM and kept by path, size and
// modification time, so a key press reads the disk at most once per file.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace rondu::audio {

struct Pcm {
    std::uint32_t rate = 0;
    std::uint32_t channels = 0;
    std::vector<std::int16_t> samples;  // interleaved
    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
};
using PcmPtr = std::shared_ptr<const Pcm>;

// What a reader of sound files takes; the defaults are the player's (more
// channels than any speaker layout the sound server maps by default).
struct WaveBounds {
    std::uint32_t minRate = 1;
    std::uint32_t maxRate = 384000;
    std::uint32_t maxChannels = 8;
    bool doubleFloats = true;     // 64-bit float samples (RIFF)
    bool exactBlockAlign = true;  // a RIFF header's frame size must be its format's
    bool allows(long rate, long channels) const {
        return channels >= 1 && channels <= static_cast<long>(maxChannels) && rate >= static_cast<long>(minRate) &&
               rate <= static_cast<long>(maxRate);
    }
};

// Float samples of full scale 1 as the player's 16 bits: lrint(x * 32768),
// saturated, as every system's wave reading gives them (audio/Pcm.cpp, with
// the RIFF reader, where the tools link it).
PcmPtr pcmFromFloats(std::uint32_t rate, std::uint32_t channels, const std::vector<float>& samples);

struct WaveLoad {
    std::uint32_t error = 0;  // a media error code, 0 when pcm is set
    PcmPtr pcm;
};

// The two file calls each system gives (audio/linux/WaveFiles.cpp:
// libsndfile; audio/win32/WaveFiles.cpp: RiffWave):
// decodes one file (float scaled to the integer range); longer files are cut
// at maxSeconds: a key sound is far shorter, and a huge file must not stall
// the caller. Only plain files are read.
WaveLoad decodeWave(const std::string& path, double maxSeconds = 10.0);

// What tells a file apart from its earlier self: where it is (the absolute
// path as key) and its identity, size and modification time.
struct FileStamp {
    std::uint32_t error = 0;  // a media error code: no such file, not a plain file
    std::string key;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t mtimeNs = 0;
    bool sameFile(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size && mtimeNs == other.mtimeNs;
    }
};
FileStamp stampFile(const std::string& path);

class WaveCache {
public:
    explicit WaveCache(std::size_t maxBytes = 32u << 20) : maxBytes_(maxBytes) {}

    // Looks the file up (one stat) and decodes it only when it is new or has
    // changed. Files that fail to decode are remembered too.
    WaveLoad load(const std::string& path);

    std::size_t bytes() const { return bytes_; }
    std::size_t decodes() const { return decodes_; }

private:
    struct Entry {
        FileStamp stamp;
        WaveLoad result;
        std::size_t bytes = 0;
    };
    void evict();

    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::size_t decodes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace rondu::audio
