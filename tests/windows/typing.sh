#!/usr/bin/env bash
# Typing under Wine, heard on the session's PulseAudio null sink: with a
# scheme whose five sounds are five pure tones, 'a' plays the letter sound,
# Space the space sound, F1 the bell, Ctrl+Shift+F12 the bell and then
# switches sounds off, so the 'a' and Space typed after it stay silent.
# Then with Hotkey=Ctrl+Alt+M: Ctrl+Alt+M rings the bell (its M no letter)
# and switches sounds off, so 'a' is silent; pressed again it switches them
# on without a bell (rung under the old setting), and Ctrl+Shift+F12 is no
# hotkey any more, only the bell of Shift and F12, so the last 'a' is heard.
#   typing.sh WORK_DIR WINDOWS_BUILD_DIR TONE_TRACKER
set -euo pipefail
work=$1 bin=$2 tracker=$3 needs_sink=1
source "$(dirname "$0")/program-session.sh"

# letter 440 Hz, space 640, enter 840, backspace 1040, bell 1240.
drv make-scheme sound/IncrediMail 440 || fail "no test scheme"
start_recording
start_program
recording_started

drv type a space f1 ctrl+shift+f12 a space || fail "typing failed"
stop_recording
close_program

tones_heard "$tracker"
# The hotkey's Shift and F12 may ring in one poll or in two.
[[ $heard =~ ^letter\ space\ bell\ (bell\ )+$ ]] || fail "expected letter, space, bell, bell(s) and then silence; heard: $heard"
echo "ok: letter, space, bell, the hotkey's bell, then silence"

printf '[Typing]\r\nHotkey=Ctrl+Alt+M\r\n' >config/sound.ini
start_recording
start_program
recording_started
drv type a ctrl+alt+m a ctrl+alt+m ctrl+shift+f12 a || fail "typing failed"
stop_recording
close_program

tones_heard "$tracker"
[[ $heard =~ ^letter\ bell\ (bell\ )+letter\ $ ]] ||
    fail "Hotkey=Ctrl+Alt+M: expected letter, its bell, silence, the bell(s) of Ctrl+Shift+F12, letter; heard: $heard"
echo "ok: Ctrl+Alt+M as hotkey rings the bell and switches sounds off and on; Ctrl+Shift+F12 switches nothing"
