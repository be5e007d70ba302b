#include "packs/Shape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/WaveWriter.h"
#include "packs/Loudness.h"

namespace rondu::packs {
namespace {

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

std::uint64_t Shaped::waveBytes() const { return audio::kWaveHeaderBytes + 2 * std::uint64_t{samples.size()}; }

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
    std::vector<std::int16_t> pcm;
    pcm.reserve(sound.samples.size());
    for (float sample : sound.samples) {
        const double scaled = std::round(sample * sound.gain * 32767.0);
        pcm.push_back(static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0)));
    }
    return audio::pcm16WaveBytes(sound.rate, sound.channels, pcm);
}

}  // namespace rondu::packs
