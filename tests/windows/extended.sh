#!/usr/bin/env bash
# An extended scheme under Wine, heard on the session's PulseAudio null sink:
# B has a press sound of its own and the letters a release sound, so typing
# b, a and Space plays B's own sound, the letter release, the letter, the
# letter release and the space sound (Space has no release). The same with
# instant response on, where the releases come through raw keyboard input.
#   extended.sh WORK_DIR WINDOWS_BUILD_DIR TONE_TRACKER
set -euo pipefail
work=$1 bin=$2 tracker=$3 needs_sink=1
source "$(dirname "$0")/program-session.sh"

drv make-scheme sound/IncrediMail 440 || fail "no test scheme"
drv make-tone sound/IncrediMail/keys/B.wav 1500 || fail "no keys/B.wav"
drv make-tone sound/IncrediMail/letter-up.wav 1700 || fail "no letter-up.wav"

for instant in 0 1; do
    printf '[Typing]\r\nInstant=%s\r\n' "$instant" >config/sound.ini
    start_recording
    start_program
    recording_started
    drv type b a space || fail "typing failed"
    stop_recording
    close_program
    tones_heard "$tracker" B=1500 up=1700
    [[ $heard == "B up letter up space " ]] || fail "instant $instant: expected B, up, letter, up, space; heard: $heard"
    echo "ok: instant response $instant: B's own sound, the letter release, the letter, its release, the space"
done
