#pragma once
// The settings file: one general read and one general write through the
// system's profile calls, and the settings the program keeps in it: the
// scheme in [SoundScheme], everything else in [Typing].
#include <cstdint>
#include <string>
#include <string_view>

namespace rondu::platform {
class System;
}

namespace rondu::schemes {

inline constexpr std::string_view kIniFile = "config/sound.ini";
inline constexpr std::string_view kSchemeSection = "SoundScheme";
inline constexpr std::string_view kSchemeKey = "Last";
inline constexpr std::string_view kDefaultScheme = "sound/IncrediMail/";
inline constexpr std::uint32_t kReadBufferSize = 254;
// The program's further settings, beside the scheme (their keys are in
// their rows, app/Settings.cpp).
inline constexpr std::string_view kTypingSection = "Typing";
// Room for a list of program names, longer than a path.
inline constexpr std::uint32_t kListBufferSize = 4096;

class RonduIni {
public:
    explicit RonduIni(platform::System& system) : system_(system) {}

    // The raw read buffer, all 254 characters of it: the value (or the
    // default) as the call wrote it, its NUL, then untouched spaces.
    std::string LoadIniValue(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view defaultValue);
    // Whether the write worked is not reported: a failed write leaves the file as it was.
    void SaveIniValue(std::string_view file, std::string_view section, std::string_view key,
                      std::string_view value);

    // The scheme stored by the last run, or the default scheme.
    std::string loadScheme();
    void saveScheme(std::string_view scheme);
    // A value as written, blanks around it dropped; defaultValue when absent.
    std::string loadValue(std::string_view section, std::string_view key, std::string_view defaultValue = "",
                          std::uint32_t bufferSize = kReadBufferSize);
    void saveValue(std::string_view section, std::string_view key, std::string_view value);

private:
    platform::System& system_;
};

// Spaces removed from both ends (spaces only, not tabs or NULs).
std::string trimSpaces(std::string_view text);

}  // namespace rondu::schemes
