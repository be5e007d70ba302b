#pragma once
// A quarter-second 16-bit mono wave of one pure tone, made in code for the
// Wine checks that tell sounds apart by their tones in a recording.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace rondu::test {

inline void writeToneWave(const std::string& path, double hertz, std::uint32_t rate, double amplitude) {
    const std::uint32_t samples = rate / 4;
    std::vector<std::int16_t> pcm(samples);
    for (std::uint32_t i = 0; i < samples; ++i)
        pcm[i] = static_cast<std::int16_t>(amplitude * std::sin(2 * 3.14159265358979 * hertz * i / rate));
    const std::uint32_t bytes = samples * 2;
    auto u32 = [](std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4), u32(out, 36 + bytes), out.write("WAVE", 4);
    out.write("fmt ", 4), u32(out, 16), u16(out, 1), u16(out, 1), u32(out, rate), u32(out, rate * 2), u16(out, 2),
        u16(out, 16);
    out.write("data", 4), u32(out, bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

}  // namespace rondu::test
