#pragma once
// The menu in Simplified Chinese, as it has always read.
#include "app/MenuCaptions.h"

namespace rondu::app {

inline constexpr MenuCaptions kChineseCaptions{
    .enable = "允许声音效果",            // enable sound effects
    .disable = "禁止声音效果",           // disable sound effects
    .scheme = "选择声音方案",            // choose sound scheme
    .instant = "即时响应",               // instant response
    .volume = "音量",                    // volume
    .stereo = "立体声",                  // stereo
    .autostart = "开机启动",             // start at login
    .quietFullscreen = "全屏时静音",     // quiet while full screen
    .mouse = "鼠标声音",                 // mouse sounds
    .quietHereBefore = "在 ",            // quiet in NAME
    .quietHereAfter = " 中静音",
    .quietCalls = "通话时静音",          // quiet during calls
    .language = "English",
    .settings = "设置…",                 // settings
    .about = "关于",                     // about
    .close = "关闭",                     // close
    .englishMenu = "英文菜单",           // English menu
    .hotkey = "静音热键",                // mute hotkey
    .quietIn = "在这些程序中静音",       // quiet in these programs
    .variation = "每次按键的音高和响度略有不同",  // pitch and loudness a little different at each press
    .outputDevice = "输出设备",          // output device
    .showState = "显示状态",             // show whether sounds are on
    .tipBefore = "（",
    .tipAfter = "）",
    .tipMuted = "已静音",                // muted
    .tipQuietFullscreen = "全屏时静音",  // quiet in full screen
    .tipQuietCalls = "通话时静音",       // quiet during a call
    .tipQuietInBefore = "在 ",           // quiet in NAME
    .tipQuietInAfter = " 中静音",
};

}  // namespace rondu::app
