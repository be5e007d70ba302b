#pragma once
// Reads the media command strings the sound player sends. Pure: no state,
// no I/O, so any string can be thrown at it.
//
// Accepted forms (verbs, keywords and the device type in any letter case):
//   open <path> [type waveaudio] alias <name>   path may be in double quotes
//   play <name>
//   close <name> | close all
//   setaudio <name> pan to <n>                  n: whole percent, -100 (left) to 100 (right)
// setaudio places one opened sound between the speakers (MediaMix.h). The
// Windows media layer has no such word for wave audio and refuses it, so
// where the system plays the commands itself a sound stays centred.
#include <cstdint>
#include <string>
#include <string_view>

namespace rondu::audio {

// Error codes with the values the Windows media layer gives the same faults,
// so a caller that logs them reads the same numbers on both systems.
namespace mci {
inline constexpr std::uint32_t kUnrecognizedKeyword = 259;   // a word the verb does not take
inline constexpr std::uint32_t kUnrecognizedCommand = 261;   // a verb other than open/play/close/setaudio
inline constexpr std::uint32_t kInvalidDeviceName = 263;     // unknown alias, or a type other than waveaudio
inline constexpr std::uint32_t kMissingCommandString = 267;  // empty command
inline constexpr std::uint32_t kMissingStringArgument = 269; // "type" or "alias" with nothing after it
inline constexpr std::uint32_t kBadInteger = 270;            // setaudio: a value that is not a whole number
inline constexpr std::uint32_t kMissingParameter = 273;      // open without an alias, setaudio without its value
inline constexpr std::uint32_t kFileNotFound = 275;          // open: no such file
inline constexpr std::uint32_t kInternal = 277;              // anything unexpected (out of memory)
inline constexpr std::uint32_t kDeviceNotReady = 276;        // play: no sound server right now
inline constexpr std::uint32_t kOutOfRange = 282;            // setaudio: a pan beyond kPanLimit
inline constexpr std::uint32_t kDuplicateAlias = 289;        // open: alias already open
inline constexpr std::uint32_t kMissingDeviceName = 292;     // verb with no path or alias
inline constexpr std::uint32_t kNoClosingQuote = 294;
inline constexpr std::uint32_t kInvalidFile = 296;           // open: not a wave file we can decode
}  // namespace mci

// The pan of setaudio runs from -kPanLimit (left only) to kPanLimit (right only).
inline constexpr int kPanLimit = 100;

enum class MediaVerb { Open, Play, Close, SetAudio };

struct MediaCommand {
    std::uint32_t error = 0;  // 0: the fields below hold the command
    MediaVerb verb = MediaVerb::Open;
    std::string path;   // open only, quotes removed
    std::string alias;  // as written; "all" for close all
    int pan = 0;        // setaudio only, percent
};

// Verbs, aliases and keywords compare without letter case, as on Windows.
MediaCommand parseMediaCommand(std::string_view command);

}  // namespace rondu::audio
