#!/usr/bin/env bash
# The volume under Wine, heard on the session's PulseAudio null sink: one
# process plays the letter sound (440 Hz) with the player's media commands
# at 100 % and then, after setting 50 %, again; the second level must lie
# 6 dB (half the amplitude) below the first, within 1 dB.
#   comfort-volume.sh WORK_DIR WINDOWS_BUILD_DIR TONE_TRACKER
set -euo pipefail
work=$1 bin=$2 tracker=$3 needs_sink=1
source "$(dirname "$0")/program-session.sh"

plays=5
drv make-scheme sound/IncrediMail 440 || fail "no test scheme"
start_recording
recording_started
"$WINE" "$bin/rondu_comfort_checks.exe" play sound/IncrediMail/ letter.wav $plays 100 50 >"$work/player.log" 2>&1 ||
    fail "the player failed"
stop_recording

# The player's sounds are 600 ms apart, 350 ms of silence between them.
max_hole=300 tones_heard "$tracker"
[[ $heard == "$(printf 'letter %.0s' $(seq $((2 * plays))))" ]] || fail "expected $((2 * plays)) letter sounds"
# Each sound's RMS level, its first and last 40 ms (fades, window edges)
# left out; per level the median, which a stall in one sound does not move.
while read -r _ from to; do
    sox -t raw -r 48000 -e signed -b 16 -c 1 "$work/recording.raw" -n \
        trim $(((from + 40) * 48))s $(((to - from - 80) * 48))s stat 2>&1 | awk '/^RMS +amplitude/ {print $3}'
done <"$work/tones.txt" >"$work/levels.txt"
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
full=$(head -n $plays "$work/levels.txt" | median)
half=$(tail -n $plays "$work/levels.txt" | median)
awk -v full="$full" -v half="$half" 'BEGIN {
        db = 20 * log(half / full) / log(10)
        printf "RMS of full scale: %.4f at 100 %%, %.4f at 50 %%: %.2f dB\n", full, half, db
        exit (db >= -7 && db <= -5) ? 0 : 1
    }' || fail "50 % is not 6 dB (within 1 dB) below 100 %"
echo "ok: 50 % is 6 dB below 100 %"
