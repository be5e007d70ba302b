#!/usr/bin/env bash
# An extended scheme end to end: the rondu binary, instant response on, in a
# folder whose scheme has pure tones for a key of its own (B), a letter
# variant and a class release, and a wave without samples for C. Keys typed
# with XTest are heard on the session's null sink: B's own sound, nothing
# for C's press, every key's release, and the letter and its variant never
# twice in a row.
#   extended-test.sh PATH/TO/rondu PATH/TO/rondu_tone_track
#                                            (inside scripts/desktop-session)
set -u
binary=$1 tracker=$2
skip() { echo "skipped: $*"; exit 77; }
[ -n "${DISPLAY:-}" ] || skip "needs a desktop session: run under scripts/desktop-session"
[ -n "${RONDU_SINK_MONITOR:-}" ] || skip "no PulseAudio null sink: run under scripts/desktop-session"
command -v sox >/dev/null || { echo "FAIL: sox is missing (scripts/deps/e2e.txt)"; exit 1; }

source "$(dirname "$0")/work.sh"

# The five files at 400..1200 Hz, the extra ones at 1500..1900 Hz.
make_scheme Keys 400
tone() {
    sox -n -r 48000 -c 1 -b 16 "$work/sound/Keys/$1.wav" synth 0.12 sine "$2" vol 0.5 || fail "sox could not make $1.wav"
    tones+=("Keys.$1=$2")
}
mkdir -p "$work/sound/Keys/keys" "$work/config"
tone keys/B 1500
tone letter-2 1700
tone letter-up 1900
sox -n -r 48000 -c 1 -b 16 "$work/sound/Keys/keys/C.wav" trim 0 0 || fail "sox could not make keys/C.wav"
printf '[SoundScheme]\r\nLast=sound/Keys/\r\n[Typing]\r\nInstant=1\r\n' >"$work/config/sound.ini"

# Held for a quarter of a second, as a finger does, and apart from the next.
type_key() { xdotool keydown "$1"; sleep 0.25; xdotool keyup "$1"; sleep 0.4; }

start_recording
start_program
within docked "$pid" || fail "the icon did not dock in the tray"
wait_recording

for key in b c a a a a; do type_key "$key"; done
heard
echo "heard: $got"
up=Keys.letter-up
[[ $got =~ ^Keys.keys/B\ $up\ $up(\ Keys.letter(-2)?\ $up){4}$ ]] ||
    fail "expected B's own sound, C silent and four letters, each key followed by the letter release"
presses=$(tr ' ' '\n' <<<"$got" | grep -v -e "^$up$" -e keys/B)
[ -z "$(uniq -d <<<"$presses")" ] || fail "the same letter sound twice in a row: $(echo $presses)"
echo "ok"
