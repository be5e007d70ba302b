#pragma once
// The popup menu's captions, in UTF-8: the entries' are Simplified Chinese;
// the top entry's is never shown and the separator's is the dash that makes it one.
#include <string_view>

namespace rondu::app {

inline constexpr std::string_view kPopupCaption = "VaskoSound Popup Menu";  // never shown
inline constexpr std::string_view kEnableCaption = "允许声音效果";    // enable sound effects
inline constexpr std::string_view kDisableCaption = "禁止声音效果";   // disable sound effects
inline constexpr std::string_view kSchemeCaption = "选择声音方案";    // choose sound scheme
inline constexpr std::string_view kInstantCaption = "即时响应";       // instant response
inline constexpr std::string_view kVolumeCaption = "音量";           // volume
inline constexpr std::string_view kStereoCaption = "立体声";         // stereo
inline constexpr std::string_view kAutostartCaption = "开机启动";     // start at login
inline constexpr std::string_view kQuietFullscreenCaption = "全屏时静音";  // quiet while full screen
// The volume submenu's levels, in percent, top to bottom.
inline constexpr int kVolumeLevels[] = {100, 75, 50, 25};
inline constexpr std::string_view kAboutCaption = "关于";             // about
inline constexpr std::string_view kSeparatorCaption = "-";
inline constexpr std::string_view kCloseCaption = "关闭";             // close

}  // namespace rondu::app
