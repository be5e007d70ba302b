#include "audio/RiffWave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "audio/MediaCommandParse.h"

namespace rondu::audio {
namespace {

// The same bounds as the libsndfile path (platform/linux/WaveFiles.cpp).
constexpr std::uint32_t kMaxChannels = 8;
constexpr std::uint32_t kMaxRate = 384000;

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t le(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// One sample as a float of full scale 1, then to 16 bits as the Linux path
// rounds it (lrint(x * 32768), saturated).
std::int16_t toInt16(double sample) {
    return static_cast<std::int16_t>(std::clamp(std::lrint(sample * 32768.0), -32768L, 32767L));
}

double readSample(const char* p, std::uint16_t format, std::uint16_t bits) {
    std::string_view b(p, bits / 8);
    if (format == kFormatFloat) {
        if (bits == 32) {
            float f;
            const std::uint32_t raw = le(b, 0, 4);
            std::memcpy(&f, &raw, 4);
            return std::isfinite(f) ? f : 0.0;
        }
        const std::uint64_t raw = static_cast<std::uint64_t>(le(b, 4, 4)) << 32 | le(b, 0, 4);
        double d;
        std::memcpy(&d, &raw, 8);
        return std::isfinite(d) ? d : 0.0;
    }
    switch (bits) {
    case 8: return (static_cast<int>(le(b, 0, 1)) - 128) / 128.0;
    case 16: return static_cast<std::int16_t>(le(b, 0, 2)) / 32768.0;
    case 24: return static_cast<std::int32_t>(le(b, 0, 3) << 8) / 2147483648.0;
    default: return static_cast<std::int32_t>(le(b, 0, 4)) / 2147483648.0;
    }
}

}  // namespace

WaveLoad decodeRiffWave(std::string_view bytes, double maxSeconds) {
    const WaveLoad invalid{mci::kInvalidFile, nullptr};
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return invalid;
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        const std::size_t inFile = static_cast<std::size_t>(std::min<std::uint64_t>(size, bytes.size() - body));
        if (id == "fmt ") {
            if (inFile < 16) return invalid;
            format = static_cast<std::uint16_t>(le(bytes, body, 2));
            channels = static_cast<std::uint16_t>(le(bytes, body + 2, 2));
            rate = le(bytes, body + 4, 4);
            blockAlign = static_cast<std::uint16_t>(le(bytes, body + 12, 2));
            bits = static_cast<std::uint16_t>(le(bytes, body + 14, 2));
            // The extensible header names the real format in its sub-format
            // GUID, whose first two bytes are the plain format tag.
            if (format == kFormatExtensible) {
                if (inFile < 26) return invalid;
                format = static_cast<std::uint16_t>(le(bytes, body + 24, 2));
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return invalid;
            const bool pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floats = format == kFormatFloat && (bits == 32 || bits == 64);
            if ((!pcm && !floats) || channels < 1 || channels > kMaxChannels || rate < 1 || rate > kMaxRate ||
                blockAlign != channels * bits / 8)
                return invalid;
            const std::size_t maxFrames = static_cast<std::size_t>(maxSeconds * rate);
            const std::size_t frames = std::min(inFile / blockAlign, maxFrames);
            if (frames == 0) return invalid;
            auto pcmOut = std::make_shared<Pcm>();
            pcmOut->rate = rate;
            pcmOut->channels = channels;
            pcmOut->samples.resize(frames * channels);
            const std::size_t step = bits / 8;
            for (std::size_t i = 0; i < frames * channels; ++i)
                pcmOut->samples[i] = toInt16(readSample(bytes.data() + body + i * step, format, bits));
            return {0, std::move(pcmOut)};
        }
        // Chunks are padded to an even size.
        if (size > bytes.size()) break;
        at = body + static_cast<std::size_t>(size) + (size & 1);
    }
    return invalid;
}

}  // namespace rondu::audio
