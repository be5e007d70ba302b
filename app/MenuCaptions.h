#pragma once
// The popup menu's captions, in UTF-8, one table per language: Simplified
// Chinese, the default (ChineseCaptions.h), and English (EnglishCaptions.h),
// chosen with the language entry. The top entry's caption is never shown, the
// separator's is the dash that makes it one, and the volume levels and scheme
// names read the same in both.
#include <string>
#include <string_view>

namespace rondu::app {

struct MenuCaptions {
    std::string_view enable, disable, scheme, instant, volume, stereo, autostart, quietFullscreen, mouse;
    // The quiet-here entry: the foreground program's name between these two.
    std::string_view quietHereBefore, quietHereAfter;
    std::string_view quietCalls;
    std::string_view language;  // names the other language, the one it switches to
    std::string_view settings, about, close;
    // Only in the settings window.
    std::string_view englishMenu, hotkey, quietIn, variation, outputDevice;
    std::string_view showState;
    // The tray's tooltip while sounds are off: the reason, in brackets
    // after the tip (app/SoundState.h).
    std::string_view tipBefore, tipAfter;
    std::string_view tipMuted, tipQuietFullscreen, tipQuietCalls;
    std::string_view tipQuietInBefore, tipQuietInAfter;  // the program's name between them
};

enum class Language { Chinese, English };

inline constexpr std::string_view kPopupCaption = "VaskoSound Popup Menu";  // never shown
inline constexpr std::string_view kSeparatorCaption = "-";
// The volume submenu's levels, in percent, top to bottom.
inline constexpr int kVolumeLevels[] = {200, 150, 100, 75, 50, 25};

const MenuCaptions& captionsIn(Language language);

inline std::string quietHereCaption(const MenuCaptions& captions, std::string_view program) {
    return std::string(captions.quietHereBefore).append(program).append(captions.quietHereAfter);
}

}  // namespace rondu::app
