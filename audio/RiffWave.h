#pragma once
// The one RIFF/WAVE reader, with no library under it: PCM of 8, 16, 24 and
// 32 bits and 32/64-bit float, plain or in the extensible header. The player
// reads wave files with it where there is no libsndfile (Windows), and
// rondu-scheme reads a pack's WAV files with it on Windows; each says which
// rates, channels and encodings it takes (WaveBounds). Samples come out as
// libsndfile's float read gives them, so a sound is the same on both systems.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "audio/WaveCache.h"

namespace rondu::audio {

// Why a file is not read, in the order a reader looks.
enum class WaveFault { None, NotRiff, NoFormat, Bounds, Encoding };

// Where a file's samples are and how they are stored.
struct RiffFormat {
    WaveFault fault = WaveFault::None;
    std::uint32_t rate = 0;
    std::uint32_t channels = 0;
    std::uint16_t encoding = 0;  // 1 integer PCM, 3 float
    std::uint16_t bits = 0;
    std::size_t dataAt = 0;
    std::size_t frames = 0;  // in the file: a data chunk that claims more is read as far as it goes
};

// Whether the bytes start as a RIFF WAVE file does, whatever follows.
bool isRiffWave(std::string_view bytes);
// bytes: the whole file.
RiffFormat readRiffFormat(std::string_view bytes, const WaveBounds& bounds);
// The first maxFrames frames as floats of full scale 1 (non-finite samples as
// 0), interleaved, keeping the first keepChannels channels (all when 0).
std::vector<float> readRiffSamples(std::string_view bytes, const RiffFormat& format, std::size_t maxFrames,
                                   std::uint32_t keepChannels = 0);

// The player's read: its bounds, longer sounds cut at maxSeconds, 16 bits
// as the Linux path rounds them.
WaveLoad decodeRiffWave(std::string_view bytes, double maxSeconds = 10.0);

}  // namespace rondu::audio
