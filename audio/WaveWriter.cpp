#include "audio/WaveWriter.h"

namespace rondu::audio {

std::string pcm16WaveBytes(std::uint32_t rate, std::uint32_t channels, const std::vector<std::int16_t>& samples) {
    std::string bytes;
    bytes.reserve(kWaveHeaderBytes + 2 * samples.size());
    auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(2 * samples.size());
    const std::uint32_t blockAlign = channels * 2;
    bytes += "RIFF";
    put(static_cast<std::uint32_t>(kWaveHeaderBytes - 8) + dataBytes, 4);
    bytes += "WAVEfmt ";
    put(16, 4);  // format chunk size
    put(1, 2);   // PCM
    put(channels, 2);
    put(rate, 4);
    put(rate * blockAlign, 4);  // bytes per second
    put(blockAlign, 2);
    put(16, 2);  // bits per sample
    bytes += "data";
    put(dataBytes, 4);
    for (const std::int16_t sample : samples) put(static_cast<std::uint16_t>(sample), 2);
    return bytes;
}

}  // namespace rondu::audio
