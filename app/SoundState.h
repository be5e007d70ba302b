#pragma once
// Whether the sounds are on, and if not what holds them back, as the tray
// shows it where the ShowState setting asks: the icon dimmed while they are
// off, and the reason in the tooltip.
#include <string>

#include "app/MenuCaptions.h"

namespace rondu::app {

enum class Quiet {
    None,        // sounds are on
    Muted,       // the menu or the hotkey switched them off
    FullScreen,  // a full-screen window has the foreground (QuietFullscreen)
    Program,     // a program of QuietIn has the foreground
    Call,        // another program records a microphone (QuietCalls)
};

struct SoundState {
    Quiet why = Quiet::None;
    std::string program;  // the program in front, for Quiet::Program

    bool on() const { return why == Quiet::None; }
    friend bool operator==(const SoundState&, const SoundState&) = default;
};

// The tray's tooltip: the program's tip and, while sounds are off, the
// reason in brackets, in the menu's language. It fits the tray record
// whole: a long program name is cut, never the brackets.
std::string stateTip(const SoundState& state, const MenuCaptions& captions);

}  // namespace rondu::app
