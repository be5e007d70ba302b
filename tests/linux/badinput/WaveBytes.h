#pragma once
// Wave files byte by byte, so a test can put any lie into any header field.
#include <cstdint>
#include <string>

namespace rondu::test {

struct WaveHeader {
    std::string riff = "RIFF";
    std::uint32_t riffSize = 0;  // 0: the true size
    std::uint32_t fmtSize = 16;
    std::uint16_t formatTag = 1;  // PCM
    std::uint16_t channels = 1;
    std::uint32_t rate = 48000;
    std::uint16_t bits = 16;
    bool dataChunk = true;
    std::uint32_t dataSize = 0;  // 0: the true size
};

inline void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The header, then dataBytes of a quiet square wave.
inline std::string waveBytes(const WaveHeader& h, std::size_t dataBytes) {
    std::string fmt;
    putLe(fmt, h.formatTag, 2);
    putLe(fmt, h.channels, 2);
    putLe(fmt, h.rate, 4);
    const std::uint32_t align = h.channels * ((h.bits + 7u) / 8u);
    putLe(fmt, h.rate * align, 4);
    putLe(fmt, align, 2);
    putLe(fmt, h.bits, 2);

    std::string data;
    for (std::size_t i = 0; i < dataBytes; ++i) data.push_back((i / 64) % 2 ? '\x10' : '\xF0');

    std::string body = "WAVEfmt ";
    putLe(body, h.fmtSize, 4);
    body += fmt;
    if (h.dataChunk) {
        body += "data";
        putLe(body, h.dataSize ? h.dataSize : static_cast<std::uint32_t>(dataBytes), 4);
        body += data;
    }
    std::string out = h.riff;
    putLe(out, h.riffSize ? h.riffSize : static_cast<std::uint32_t>(body.size()), 4);
    return out + body;
}

// Reproducible bytes that are no format at all.
inline std::string noise(std::size_t size, std::uint32_t seed) {
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        out.push_back(static_cast<char>(seed >> 24));
    }
    return out;
}

}  // namespace rondu::test
