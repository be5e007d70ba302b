#!/usr/bin/env bash
# A hotkey of one's own end to end: the rondu binary with [Typing]
# Hotkey=Ctrl+Alt+M, in a folder whose scheme is pure tones. Ctrl+Alt+M
# rings the bell and mutes (the M under it plays nothing of its own), typed
# keys are then silent, and Ctrl+Shift+F12, no longer the hotkey, leaves the
# sounds off; Ctrl+Alt+M again turns them on without a sound. A plain M plays
# its letter sound, and Ctrl+Shift+F12 with the sounds on plays the bell of
# its keys and mutes nothing.
#   hotkey-test.sh PATH/TO/rondu PATH/TO/rondu_tone_track
#                                            (inside scripts/desktop-session)
set -u
binary=$1 tracker=$2
source "$(dirname "$0")/work.sh"
needs_sound_session

make_scheme Keys 400
mkdir -p "$work/config"
printf '[SoundScheme]\r\nLast=sound/Keys/\r\n[Typing]\r\nHotkey=Ctrl+Alt+M\r\n' >"$work/config/sound.ini"

# One key at a time, far enough apart that each sound stands alone.
press() { local key; for key in "$@"; do xdotool key "$key"; sleep 0.4; done; }
# Held as a hand holds it, for several of the program's 100 ms ticks: the
# hotkey is read from the keys down at a tick.
hold() {
    xdotool keydown "$1"
    sleep 0.5
    xdotool keyup "$1"
    sleep 0.4
}

start_recording
start_program
within docked "$pid" || fail "the icon did not dock in the tray"
wait_recording

press m
hold ctrl+alt+m        # off: the hotkey's bell
press a
hold ctrl+shift+F12    # not the hotkey: still off
press a
hold ctrl+alt+m        # on, silently
press a
hold ctrl+shift+F12    # Shift's and F12's bell, nothing switched
press a
heard
echo "heard: $got"
[ "$got" = "Keys.letter Keys.bell Keys.letter Keys.bell Keys.letter" ] ||
    fail "expected M's letter, the hotkey's bell, nothing while off, then a letter, the bell of Ctrl+Shift+F12 and a letter"
echo "ok"
