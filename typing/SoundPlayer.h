#pragma once
// Turns "play this file of the scheme" into media command strings. A plain
// scheme uses one alias: close the previous sound, open the file, play it
// without waiting, so each sound cuts the one before. An extended scheme
// takes the next of the player's voice aliases in turn, so sounds overlap as
// on a real keyboard and the one cut is the oldest. A sound given a place (stereo on)
// is placed between opening and playing it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rondu::platform {
class System;
}

namespace rondu::typing {

inline constexpr std::string_view kAlias = "MyWav";
// Voices of an extended scheme: "Key1", "Key2" ..., as many as the system's
// player sounds at once (System::mediaVoices).
inline constexpr std::string_view kVoiceAlias = "Key";
// The alias a file is opened under to be read before its first press.
inline constexpr std::string_view kLoadAlias = "KeyLoad";

class SoundPlayer {
public:
    explicit SoundPlayer(platform::System& system) : system_(system) {}

    // Plays scheme + file, but only while sounds are on (soundYes exactly 1).
    // Command results are not looked at: a sound that cannot be played is
    // simply not heard, and the next one tries again. pan, in percent (left
    // negative), places it ("setaudio <alias> pan to <pan>"); without one it
    // plays as its file is.
    void play(std::int16_t soundYes, std::string_view scheme, std::string_view file,
              std::optional<int> pan = std::nullopt);
    // The same on the next voice, leaving the other voices playing.
    void playVoice(std::int16_t soundYes, std::string_view scheme, std::string_view file,
                   std::optional<int> pan = std::nullopt);
    // Opens and closes the file, so the player has read it before a key
    // needs it; false when it would not play (missing, no samples).
    bool load(std::string_view scheme, std::string_view file);

    // "open <path> type WAVEAudio alias <alias>"; the path is scheme and file
    // joined as they are, in double quotes only when it holds a space (the
    // command parser would otherwise read it as several words).
    static std::string openCommand(std::string_view scheme, std::string_view file,
                                   std::string_view alias = kAlias);

private:
    void playOn(std::string_view alias, std::string_view scheme, std::string_view file, std::optional<int> pan);

    platform::System& system_;
    int nextVoice_ = 0;
};

}  // namespace rondu::typing
