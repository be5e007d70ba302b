#!/usr/bin/env bash
# An extended scheme under Wine, heard on the session's PulseAudio null sink:
# B has a press sound of its own and the letters a release sound, so typing
# b, a and Space plays B's own sound, the letter release, the letter, the
# letter release and the space sound (Space has no release). With mouse
# sounds on, clicks of the left, middle and right buttons (XTest) then play
# the mouse sound and its release, and the wheel nothing. The same with
# instant response on, where the releases and the clicks come through raw
# keyboard and mouse input.
#   extended.sh WORK_DIR WINDOWS_BUILD_DIR TONE_TRACKER
set -euo pipefail
work=$1 bin=$2 tracker=$3 needs_sink=1
source "$(dirname "$0")/program-session.sh"

drv make-scheme sound/IncrediMail 440 || fail "no test scheme"
drv make-tone sound/IncrediMail/keys/B.wav 1500 || fail "no keys/B.wav"
drv make-tone sound/IncrediMail/letter-up.wav 1700 || fail "no letter-up.wav"
drv make-tone sound/IncrediMail/mouse.wav 1900 || fail "no mouse.wav"
drv make-tone sound/IncrediMail/mouse-up.wav 2100 || fail "no mouse-up.wav"

for instant in 0 1; do
    printf '[Typing]\r\nInstant=%s\r\nMouse=1\r\n' "$instant" >config/sound.ini
    start_recording
    start_program
    recording_started
    drv type b a space || fail "typing failed"
    click 1 4 2 3
    stop_recording
    close_program
    tones_heard "$tracker" B=1500 up=1700 mouse=1900 mouse-up=2100
    # Every sound here lasts 100 ms or more; a stretch under 40 ms is Wine's
    # PulseAudio feed breaking a sound (docs/benchmarks.md), not a sound.
    heard=$(awk '$3 - $2 >= 40 { printf "%s ", $1 }' "$work/tones.txt")
    [[ $heard == "B up letter up space mouse mouse-up mouse mouse-up mouse mouse-up " ]] ||
        fail "instant $instant: expected B, up, letter, up, space and three clicks with their releases; heard: $heard"
    echo "ok: instant response $instant: B's own sound, the letter release, the letter, its release, the space;"
    echo "    the left, middle and right buttons' press and release, the wheel silent"
done
