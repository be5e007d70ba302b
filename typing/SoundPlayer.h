#pragma once
// Turns "play this kind of sound" into media command strings on one alias:
// close the previous sound, open the file from the current scheme, play it
// without waiting.
#include <cstdint>
#include <string>
#include <string_view>

namespace rondu::platform {
class System;
}

namespace rondu::typing {

inline constexpr std::string_view kLetterFile = "letter.wav";
inline constexpr std::string_view kSpaceFile = "space.wav";
inline constexpr std::string_view kEnterFile = "enter.wav";
inline constexpr std::string_view kBackspaceFile = "backspace.wav";
inline constexpr std::string_view kBellFile = "bell.wav";
inline constexpr std::string_view kAlias = "MyWav";

class SoundPlayer {
public:
    explicit SoundPlayer(platform::System& system) : system_(system) {}

    // Plays scheme + file, but only while sounds are on (soundYes exactly 1).
    // Command results are not looked at: a sound that cannot be played is
    // simply not heard, and the next one tries again.
    void play(std::int16_t soundYes, std::string_view scheme, std::string_view file);

    // "open <path> type WAVEAudio alias MyWav"; the path is scheme and file
    // joined as they are, in double quotes only when it holds a space (the
    // command parser would otherwise read it as several words).
    static std::string openCommand(std::string_view scheme, std::string_view file);

private:
    platform::System& system_;
};

}  // namespace rondu::typing
