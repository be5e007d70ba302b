#pragma once
// The one WAVE writer: 16-bit PCM in the plain 44-byte header, as the
// bundled schemes (the synthesizer) and imported packs (rondu-scheme) are
// written, and as every reader of the player takes them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rondu::audio {

inline constexpr std::size_t kWaveHeaderBytes = 44;

// samples: interleaved, channels per frame.
std::string pcm16WaveBytes(std::uint32_t rate, std::uint32_t channels, const std::vector<std::int16_t>& samples);

}  // namespace rondu::audio
