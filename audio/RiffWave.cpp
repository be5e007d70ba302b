#include "audio/RiffWave.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/MediaCommandParse.h"

namespace rondu::audio {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t le(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

float readSample(const char* p, std::uint16_t encoding, std::uint16_t bits) {
    std::string_view b(p, bits / 8);
    if (encoding == kFormatFloat) {
        if (bits == 32) {
            float f;
            const std::uint32_t raw = le(b, 0, 4);
            std::memcpy(&f, &raw, 4);
            return std::isfinite(f) ? f : 0.0f;
        }
        const std::uint64_t raw = static_cast<std::uint64_t>(le(b, 4, 4)) << 32 | le(b, 0, 4);
        double d;
        std::memcpy(&d, &raw, 8);
        return std::isfinite(d) ? static_cast<float>(d) : 0.0f;
    }
    switch (bits) {
    case 8: return static_cast<float>(static_cast<int>(le(b, 0, 1)) - 128) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(le(b, 0, 2))) / 32768.0f;
    case 24: return static_cast<float>(static_cast<std::int32_t>(le(b, 0, 3) << 8)) / 2147483648.0f;
    default: return static_cast<float>(static_cast<std::int32_t>(le(b, 0, 4))) / 2147483648.0f;
    }
}

RiffFormat fault(WaveFault why) {
    RiffFormat format;
    format.fault = why;
    return format;
}

}  // namespace

bool isRiffWave(std::string_view bytes) {
    return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
}

RiffFormat readRiffFormat(std::string_view bytes, const WaveBounds& bounds) {
    if (!isRiffWave(bytes)) return fault(WaveFault::NotRiff);
    RiffFormat format;
    std::uint16_t blockAlign = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        const std::size_t inFile = static_cast<std::size_t>(std::min<std::uint64_t>(size, bytes.size() - body));
        if (id == "fmt ") {
            if (inFile < 16) return fault(WaveFault::NoFormat);
            format.encoding = static_cast<std::uint16_t>(le(bytes, body, 2));
            format.channels = le(bytes, body + 2, 2);
            format.rate = le(bytes, body + 4, 4);
            blockAlign = static_cast<std::uint16_t>(le(bytes, body + 12, 2));
            format.bits = static_cast<std::uint16_t>(le(bytes, body + 14, 2));
            // The extensible header names the real format in its sub-format
            // GUID, whose first two bytes are the plain format tag.
            if (format.encoding == kFormatExtensible) {
                if (inFile < 26) return fault(WaveFault::Encoding);
                format.encoding = static_cast<std::uint16_t>(le(bytes, body + 24, 2));
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || format.channels < 1) return fault(WaveFault::NoFormat);
            if (!bounds.allows(format.rate, format.channels)) return fault(WaveFault::Bounds);
            const std::uint16_t bits = format.bits;
            const bool pcm = format.encoding == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floats = format.encoding == kFormatFloat && (bits == 32 || (bits == 64 && bounds.doubleFloats));
            const std::size_t frameBytes = format.channels * bits / 8;
            if ((!pcm && !floats) || (bounds.exactBlockAlign && blockAlign != frameBytes))
                return fault(WaveFault::Encoding);
            format.dataAt = body;
            format.frames = inFile / frameBytes;
            return format;
        }
        // Chunks are padded to an even size.
        if (size > bytes.size()) break;
        at = body + static_cast<std::size_t>(size) + (size & 1);
    }
    return fault(WaveFault::NoFormat);
}

std::vector<float> readRiffSamples(std::string_view bytes, const RiffFormat& format, std::size_t maxFrames,
                                   std::uint32_t keepChannels) {
    if (format.fault != WaveFault::None) return {};
    const std::uint32_t kept = keepChannels ? std::min(keepChannels, format.channels) : format.channels;
    const std::size_t frames = std::min(format.frames, maxFrames);
    const std::size_t step = format.bits / 8;
    const std::size_t frameBytes = step * format.channels;
    std::vector<float> samples;
    samples.reserve(frames * kept);
    for (std::size_t f = 0; f < frames; ++f)
        for (std::uint32_t c = 0; c < kept; ++c)
            samples.push_back(readSample(bytes.data() + format.dataAt + f * frameBytes + c * step, format.encoding,
                                         format.bits));
    return samples;
}

WaveLoad decodeRiffWave(std::string_view bytes, double maxSeconds) {
    const RiffFormat format = readRiffFormat(bytes, WaveBounds{});
    const std::vector<float> samples =
        readRiffSamples(bytes, format, static_cast<std::size_t>(maxSeconds * format.rate));
    if (samples.empty()) return {mci::kInvalidFile, nullptr};
    return {0, pcmFromFloats(format.rate, format.channels, samples)};
}

}  // namespace rondu::audio
