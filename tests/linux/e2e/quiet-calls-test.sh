#!/usr/bin/env bash
# Quiet during calls end to end: the rondu binary with QuietCalls=1 in its
# config/sound.ini, in a folder whose scheme is pure tones. A key is heard
# while only the test's own recorder listens to the sink (a monitor is no
# microphone); while another program records a null source of the test's
# own, as a call does, keys are silent; once it stops they are heard again.
#   quiet-calls-test.sh PATH/TO/rondu PATH/TO/rondu_tone_track
#                                            (inside scripts/desktop-session)
set -u
binary=$1 tracker=$2
source "$(dirname "$0")/work.sh"
needs_sound_session

# The session's server is shared: the source goes again at the end.
microphone=rondu_call_mic_$$ caller=""
module=$(pactl load-module module-null-source source_name="$microphone") || fail "the sound server took no null source"
trap 'kill $caller 2>/dev/null; pactl unload-module "$module"; cleanup' EXIT
index=$(pactl list short sources | awk -v name="$microphone" '$2 == name { print $1 }')
recorded_from_microphone() { pactl list short source-outputs | awk -v source="$index" '$2 == source { found = 1 } END { exit !found }'; }
not_recorded_from_microphone() { ! recorded_from_microphone; }

make_scheme Calls 400
mkdir -p "$work/config"
printf '[SoundScheme]\r\nLast=sound/Calls/\r\n[Typing]\r\nQuietCalls=1\r\n' >"$work/config/sound.ini"
press() { local key; for key in "$@"; do xdotool key "$key"; sleep 0.4; done; }

start_recording
start_program
within docked "$pid" || fail "the icon did not dock in the tray"
wait_recording

press a
parec -d "$microphone" >/dev/null 2>&1 &
caller=$!
within recorded_from_microphone || fail "parec did not record the null source"
# The program hears of it from the server's events, within milliseconds.
sleep 0.5
press space Return
kill "$caller"
wait "$caller" 2>/dev/null
caller=""
within not_recorded_from_microphone || fail "the recording of the null source did not end"
sleep 0.5
press BackSpace
heard
echo "heard: $got"
[ "$got" = "Calls.letter Calls.backspace" ] ||
    fail "expected the letter before the call and Backspace after it, and nothing while the microphone recorded"
! grep -q "microphones\|during calls" "$work/log" || fail "the program could not watch the microphones"
echo "ok"
