#include "packs/Shape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rondu::packs {
namespace {

double fromDbfs(double dbfs) { return std::pow(10.0, dbfs / 20.0); }

// A source "clips" when its peak reaches full scale (within one and a half 16-bit steps: 32767 counts).
constexpr double kClipLevel = 1.0 - 1.5 / 32768.0;

std::string milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f ms", ms);
    return text;
}

}  // namespace

Pcm16 shapeSound(const Audio& audio, const std::optional<Slice>& slice, const std::string& what,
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

    double peak = 0;
    for (std::size_t i = start * channels; i < last * channels; ++i)
        peak = std::max(peak, static_cast<double>(std::fabs(audio.samples[i])));
    double gain = 1.0;
    if (peak >= kClipLevel) {
        gain = fromDbfs(kNormalisedPeakDbfs) / peak;
        notes.push_back(what + ": the source clips; normalised to -1 dBFS");
    }

    Pcm16 pcm{audio.rate, audio.channels, {}};
    pcm.samples.reserve((last - start) * channels);
    for (std::size_t i = start * channels; i < last * channels; ++i) {
        const double scaled = std::round(audio.samples[i] * gain * 32767.0);
        pcm.samples.push_back(static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0)));
    }
    return pcm;
}

std::string waveFileBytes(const Pcm16& pcm) {
    std::string bytes;
    auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    const std::uint32_t blockAlign = pcm.channels * 2;
    bytes += "RIFF";
    put(36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(pcm.channels, 2);
    put(pcm.rate, 4);
    put(pcm.rate * blockAlign, 4);
    put(blockAlign, 2);
    put(16, 2);
    bytes += "data";
    put(dataBytes, 4);
    for (std::int16_t sample : pcm.samples) put(static_cast<std::uint16_t>(sample), 2);
    return bytes;
}

}  // namespace rondu::packs
