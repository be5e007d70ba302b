#!/usr/bin/env bash
# Typing under Wine, heard on the session's PulseAudio null sink: with a
# scheme whose five sounds are five pure tones, 'a' plays the letter sound,
# Space the space sound, F1 the bell, Ctrl+Shift+F12 the bell and then
# switches sounds off, so the 'a' and Space typed after it stay silent.
#   typing.sh WORK_DIR WINDOWS_BUILD_DIR TONE_TRACKER
set -euo pipefail
work=$1 bin=$2 tracker=$3
if [ -z "${RONDU_SINK_MONITOR:-}" ]; then
    echo "skipped: no PulseAudio null sink (run under scripts/desktop-session)"
    exit 77
fi
source "$(dirname "$0")/program-session.sh"

# letter 440 Hz, space 640, enter 840, backspace 1040, bell 1240.
drv make-scheme sound/IncrediMail 440 || fail "no test scheme"
parec --device="$RONDU_SINK_MONITOR" --format=s16le --channels=1 --rate=48000 --latency-msec=5 --raw \
    >"$work/recording.raw" 2>"$work/parec.log" &
recorder=$!
recorded() { stat -c %s "$work/recording.raw" 2>/dev/null || echo 0; }
# SECONDS more of audio than BYTES (mono 16-bit at 48 kHz) recorded.
recorded_past() { [ "$(recorded)" -ge $(($1 + $2 * 96000)) ]; }
start_program
# The recorder's stream takes a while to start hearing the sink.
until_true 30 recorded_past 0 2 || fail "the recorder records nothing"

drv type a space f1 ctrl+shift+f12 a space || fail "typing failed"
until_true 10 recorded_past "$(recorded)" 1 || fail "the recorder stopped"
kill "$recorder"
wait "$recorder" 2>/dev/null || true
close_program

"$tracker" "$work/recording.raw" 48000 letter=440 space=640 enter=840 backspace=1040 bell=1240 >"$work/tones.txt"
echo "heard (tone, from ms, to ms):"
sed 's/^/    /' "$work/tones.txt"
heard=$(cut -d' ' -f1 "$work/tones.txt" | tr '\n' ' ')
# The hotkey's Shift and F12 may ring in one poll or in two.
[[ $heard =~ ^letter\ space\ bell\ (bell\ )+$ ]] || fail "expected letter, space, bell, bell(s) and then silence; heard: $heard"
echo "ok: letter, space, bell, the hotkey's bell, then silence"
