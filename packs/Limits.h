#pragma once
// Bounds on what a pack may ask of us. A pack is outside input: whatever it
// claims, reading it takes bounded memory and time.
#include <cstddef>
#include <cstdint>

namespace rondu::packs {

inline constexpr std::size_t kMaxConfigBytes = 1u << 20;      // config.json
inline constexpr std::size_t kMaxJsonDepth = 64;              // nesting of [ and {
inline constexpr std::size_t kMaxKeys = 10000;                // entries in a key table
inline constexpr std::size_t kMaxPackFiles = 20000;           // files in a folder or zip
inline constexpr std::uint64_t kMaxAudioBytes = 64u << 20;    // one audio file
inline constexpr std::size_t kMaxVorbisBytes = 16u << 20;     // stb_vorbis's tables and buffers for one Ogg Vorbis file
inline constexpr std::uint64_t kMaxPackBytes = 512u << 20;    // all of a zip, unpacked
inline constexpr double kMaxSliceMs = 10000.0;                // one slice of a shared file
inline constexpr double kMaxSharedSeconds = 300.0;             // how far into a shared file slices may reach
inline constexpr double kMaxSoundSeconds = 10.0;              // a key sound, once cut
inline constexpr std::uint64_t kMaxKeyLogBytes = 8u << 20;   // a recording's key log
inline constexpr std::size_t kMaxKeyEvents = 20000;           // in it: 5 minutes of very fast typing
inline constexpr std::uint64_t kMaxSchemeBytes = 256u << 20;  // all the wave files of one scheme

}  // namespace rondu::packs
