#!/usr/bin/env bash
# Mouse sounds end to end: the rondu binary with Mouse=1 and instant
# response on, in a folder whose scheme has pure tones for a click, its
# release and the middle button's own click. Buttons pressed with XTest on
# the bare desktop are heard on the session's null sink: left and right as
# the click, the middle button as its own, each release as the release; the
# wheel is never heard, and a key after it still sounds as the letter.
#   mouse-test.sh PATH/TO/rondu PATH/TO/rondu_tone_track
#                                            (inside scripts/desktop-session)
set -u
binary=$1 tracker=$2
source "$(dirname "$0")/work.sh"
needs_sound_session

# The five files at 400..1200 Hz, the mouse's at 1500..1900 Hz.
make_scheme Keys 400
tone() {
    sox -n -r 48000 -c 1 -b 16 "$work/sound/Keys/$1.wav" synth 0.12 sine "$2" vol 0.5 || fail "sox could not make $1.wav"
    tones+=("Keys.$1=$2")
}
mkdir -p "$work/sound/Keys/keys" "$work/config"
tone mouse 1500
tone mouse-up 1700
tone keys/MBUTTON 1900
printf '[SoundScheme]\r\nLast=sound/Keys/\r\n[Typing]\r\nInstant=1\r\nMouse=1\r\n' >"$work/config/sound.ini"

# Held for a quarter of a second, as a finger does, and apart from the next.
# X numbers the middle button 2; 4 and 5 turn the wheel.
button() { xdotool mousedown "$1"; sleep 0.25; xdotool mouseup "$1"; sleep 0.4; }

start_recording
start_program
within docked "$pid" || fail "the icon did not dock in the tray"
wait_recording

# Away from the tray at the top right: the clicks land on the bare root window.
xdotool mousemove 300 500
for b in 1 3 2; do button "$b"; done
xdotool click --repeat 3 --delay 150 4 click --repeat 3 --delay 150 5
sleep 0.4
xdotool key a
sleep 0.4
heard
echo "heard: $got"
up=Keys.mouse-up
[ "$got" = "Keys.mouse $up Keys.mouse $up Keys.keys/MBUTTON $up Keys.letter" ] ||
    fail "expected the click and its release for left and right, the middle button's own click, nothing for the wheel, then the letter"
echo "ok"
