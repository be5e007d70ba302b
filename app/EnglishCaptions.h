#pragma once
// The menu in English, for those who choose it.
#include "app/MenuCaptions.h"

namespace rondu::app {

inline constexpr MenuCaptions kEnglishCaptions{
    .enable = "Enable sound effects",
    .disable = "Disable sound effects",
    .scheme = "Choose sound scheme",
    .instant = "Instant response",
    .volume = "Volume",
    .stereo = "Stereo",
    .autostart = "Start at login",
    .quietFullscreen = "Quiet in full screen",
    .mouse = "Mouse sounds",
    .quietHereBefore = "Quiet in ",
    .quietHereAfter = "",
    .quietCalls = "Quiet during calls",
    .language = "中文",
    .settings = "Settings…",
    .about = "About",
    .close = "Close",
    .englishMenu = "English menu",
    .hotkey = "Mute hotkey",
    .quietIn = "Quiet in these programs",
    .variation = "Vary pitch and loudness",
    .outputDevice = "Output device",
    .showState = "Show whether sounds are on",
    .tipBefore = " (",
    .tipAfter = ")",
    .tipMuted = "muted",
    .tipQuietFullscreen = "quiet in full screen",
    .tipQuietCalls = "quiet during a call",
    .tipQuietInBefore = "quiet in ",
    .tipQuietInAfter = "",
};

}  // namespace rondu::app
