#include "packs/Shape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "packs/Loudness.h"

namespace rondu::packs {
namespace {

constexpr std::uint64_t kWaveHeaderBytes = 44;

std::string milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f ms", ms);
    return text;
}

}  // namespace

double Shaped::peak() const {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::fabs(sample));
    return peak;
}

std::uint64_t Shaped::waveBytes() const { return kWaveHeaderBytes + 2 * std::uint64_t{samples.size()}; }

Shaped shapeSound(const Audio& audio, const std::optional<Slice>& slice, const std::string& what,
                  std::vector<std::string>& notes) {
    const std::size_t channels = audio.channels;
    const std::size_t frames = audio.frames();
    const double fileMs = 1000.0 * static_cast<double>(frames) / audio.rate;
    std::size_t first = 0, last = frames;
    if (slice) {
        if (slice->startMs >= fileMs)
            throw PackError(what + ": the slice starts at " + milliseconds(slice->startMs) +
                            ", after the end of the sound (" + milliseconds(fileMs) + ")");
        first = static_cast<std::size_t>(slice->startMs * audio.rate / 1000.0);
        last = static_cast<std::size_t>((slice->startMs + slice->lengthMs) * audio.rate / 1000.0);
        if (last > frames) {
            notes.push_back(what + ": the slice ends at " + milliseconds(slice->startMs + slice->lengthMs) +
                            ", after the end of the sound (" + milliseconds(fileMs) + "): clipped to the end");
            last = frames;
        }
        last = std::max(last, first + 1);
    }

    const double silence = fromDbfs(kSilenceDbfs);
    std::size_t start = first;
    auto loud = [&](std::size_t frame) {
        for (std::size_t c = 0; c < channels; ++c)
            if (std::fabs(audio.samples[frame * channels + c]) >= silence) return true;
        return false;
    };
    while (start < last && !loud(start)) ++start;
    if (start == last) {
        notes.push_back(what + ": silent throughout");
        start = first;
    }

    const auto* from = audio.samples.data();
    return Shaped{audio.rate, audio.channels, std::vector<float>(from + start * channels, from + last * channels)};
}

std::string waveFileBytes(const Shaped& sound) {
    std::string bytes;
    bytes.reserve(sound.waveBytes());
    auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sound.waveBytes() - kWaveHeaderBytes);
    const std::uint32_t blockAlign = sound.channels * 2;
    bytes += "RIFF";
    put(36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(sound.channels, 2);
    put(sound.rate, 4);
    put(sound.rate * blockAlign, 4);
    put(blockAlign, 2);
    put(16, 2);
    bytes += "data";
    put(dataBytes, 4);
    for (float sample : sound.samples) {
        const double scaled = std::round(sample * sound.gain * 32767.0);
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0))), 2);
    }
    return bytes;
}

}  // namespace rondu::packs
