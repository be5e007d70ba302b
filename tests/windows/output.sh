#!/usr/bin/env bash
# The output settings under Wine, heard on the session's PulseAudio sinks,
# the sounds played by the player's own media commands (rondu_output_checks)
# and measured one by one (rondu_tone_track --sounds):
#  - the device list is Wine's endpoints: the session's sink and a second
#    null sink loaded here, each by its description;
#  - Device= the second sink's endpoint: its sounds are heard there, not on
#    the default; with that sink unloaded they are heard on the default, and
#    once it is loaded again there again; the player plays on throughout;
#  - Volume=200 lifts a -12 dBFS tone 6 dB (within 1) over 100 %, and leaves
#    no sample of a full-scale tone at full scale (the limiter);
#  - Vary=100: every press within a semitone of the tone, not all alike;
#    Vary=0: every press at the tone's own pitch;
#  - every sound here comes through IAudioClient: Wine 8 has no small
#    engine period to give, and sounds play through the fall back;
#  - broken sounds (holes inside a sound, pieces missing or extra), ours and
#    the media control interface's taking turns in one run: ours not more,
#    beyond chance (below). Wine's own PulseAudio feed breaks both, so no
#    test asks for none.
#   output.sh WORK_DIR WINDOWS_BUILD_DIR TONE_TRACKER
set -euo pipefail
work=$1 bin=$2 tracker=$3 needs_sink=1
source "$(dirname "$0")/program-session.sh"

# NAME ARGS...: a run of the checks helper, its output in NAME.txt (Unix line ends).
checks() {
    local name=$1; shift
    "$WINE" "$bin/rondu_output_checks.exe" "$@" >"$work/$name.txt" 2>&1 || fail "rondu_output_checks $* failed"
    sed -i 's/\r$//' "$work/$name.txt"
}
# SOURCE FILE: records a monitor source as recording.sh does; sets rec to its pid.
record() {
    echo "$(basename "$2") started $EPOCHREALTIME" >>"$work/recorders.log"
    parec --device="$1" --format=s16le --channels=1 --rate=48000 --latency-msec=5 --raw >"$2" 2>>"$work/parec.log" &
    rec=$!
}
size() { stat -c %s "$1" 2>/dev/null || echo 0; }
records() { [ "$(size "$1")" -ge 96000 ]; }
# FILE: its sounds (rondu_tone_track --sounds), each with the nearest of the
# tones played here: "TONE START END HERTZ RMS PEAK CLIPPED HOLES", kept in
# FILE's name with -pieces.log. A click too short for a pitch is no sound.
tones="440 540 640 840 1040"
pieces_in() {
    "$tracker" --sounds "$1" 48000 | awk -v tones="$tones" 'BEGIN { n = split(tones, t) }
        $3 > 0 { best = t[1]; for (i = 2; i <= n; i++) if (($3 < t[i] ? t[i] - $3 : $3 - t[i]) < ($3 < best ? best - $3 : $3 - best)) best = t[i]
          print best, $0 }' | tee "$work/$(basename "$1" .raw)-pieces.log"
}
# The pieces as sounds, as tones_heard (program-session.sh) joins them: a
# stall of Wine's feed on a busy machine can leave a hole of 200 ms in a
# sound, so a piece of the same tone within 60 ms, or within 400 ms of one
# short of a whole sound (220 ms of 250) when together they last no longer
# than one (300 ms with the edges), is part of it; two whole sounds, 600 ms
# apart, never are. A sound takes its longest piece's pitch and level, and
# counts the holes and splits: "TONE START END HERTZ RMS PEAK CLIPPED BREAKS".
sounds_of() {
    awk 'function flush() { if (n) print tone, start, end, hz, rms, peak, clipped, breaks }
         $1 == tone && n && ($2 - end <= 60 || ($2 - end < 400 && length_ < 220 && length_ + $3 - $2 <= 300)) {
             length_ += $3 - $2; end = $3; breaks += 1 + $8; clipped += $7; if ($6 > peak) peak = $6
             if ($3 - $2 > longest) { longest = $3 - $2; hz = $4; rms = $5 }
             next
         }
         { flush(); n = 1; tone = $1; start = $2; end = $3; length_ = longest = $3 - $2
           hz = $4; rms = $5; peak = $6; clipped = $7; breaks = $8 }
         END { flush() }'
}
second_sink() {
    pactl load-module module-null-sink sink_name=rondu_second rate=48000 channels=2 \
        sink_properties=device.description=Rondu_second
}

module=$(second_sink) || fail "the second null sink did not load"
mkdir -p tones
checks tone-a tone tones/letter.wav 440 -12
checks tone-b tone tones/other.wav 640 -12
checks tone-c tone tones/full.wav 640 0

# The list as the settings window gets it.
checks devices devices
sed 's/^/    /' "$work/devices.txt"
second=$(awk -F'\t' '$1 == "device" && $3 == "Rondu_second" { print $2 }' "$work/devices.txt")
[ -n "$second" ] || fail "the second sink is not in the device list"
grep -q $'^device\t[^\t]*\tNull Output$' "$work/devices.txt" || fail "the session's sink is not in the device list"
grep -q $'^device\t\t' "$work/devices.txt" && fail "an endpoint without an id is listed"
echo "ok: the list holds Wine's endpoints, the second sink as $second"

# The device: 8 sounds on the second sink, 8 with it unloaded, 8 with it back.
record "$RONDU_SINK_MONITOR" "$work/default.raw"; default_rec=$rec
record rondu_second.monitor "$work/second-1.raw"; second_rec=$rec
until_true 30 records "$work/default.raw" && until_true 30 records "$work/second-1.raw" || fail "the recorders record nothing"
"$WINE" "$bin/rondu_output_checks.exe" play tones/ letter.wav 24 "device=$second" step=8 filler=other.wav \
    >"$work/device.txt" 2>&1 &
player=$!
until_true 120 test -f step1.done || fail "the player did not reach the first step"
kill "$second_rec"; wait "$second_rec" 2>/dev/null || true
pactl unload-module "$module" || fail "the second sink did not unload"
touch step1.go
until_true 120 test -f step2.done || fail "the player did not play on with its device gone"
module=$(second_sink) || fail "the second null sink did not load again"
record rondu_second.monitor "$work/second-2.raw"; second_rec=$rec
# The filler reaching the sink again shows the sounds came back while
# playing on. The letters come after a rest, on a client of their own: a
# stream Wine opens within a second or so of its PulseAudio sink appearing
# falls silent a few seconds later, whatever plays on it (Wine 8).
filler_back() { pieces_in "$work/second-2.raw" | awk '$1 == 640 { found = 1 } END { exit !found }'; }
until_true 60 filler_back || fail "the sounds did not come back to the second sink once it was loaded again"
touch step2.go
wait "$player" || fail "the player failed ($(cat "$work/device.txt"))"
sed -i 's/\r$//' "$work/device.txt"
sleep 2
kill "$default_rec" "$second_rec"; wait "$default_rec" "$second_rec" 2>/dev/null || true
cat "$work/device.txt"
letters() { pieces_in "$work/$1.raw" | sounds_of | awk '$1 == 440' | wc -l; }
echo "sounds of Device= heard: second sink $(letters second-1), default $(letters default) while it was gone," \
     "second sink $(letters second-2) once back"
[ "$(letters second-1)" = 8 ] || fail "the second sink did not hear the first 8 sounds"
[ "$(letters default)" = 8 ] || fail "the default did not hear exactly the 8 sounds played while the second sink was gone"
[ "$(letters second-2)" = 8 ] || fail "the second sink did not hear the last 8 sounds once back"
grep -q "endpoint=$second\$" "$work/device.txt" || fail "the last client was not on the second sink"
echo "ok: Device= plays on its sink, on the default while it is gone, and there again once back"

# Volume and variation on the default sink, each case its own tone.
checks tone-d tone tones/level.wav 540 -12
checks tone-e tone tones/vary.wav 840 -12
checks tone-f tone tones/still.wav 1040 -12
record "$RONDU_SINK_MONITOR" "$work/levels.raw"; rec_levels=$rec
until_true 30 records "$work/levels.raw" || fail "the recorder records nothing"
checks volume-100 play tones/ letter.wav 5 volume=100
checks volume-200 play tones/ level.wav 5 volume=200
checks full-200 play tones/ full.wav 5 volume=200
checks vary-100 play tones/ vary.wav 12 vary=100
checks vary-0 play tones/ still.wav 6 vary=0
sleep 2
kill "$rec_levels"; wait "$rec_levels" 2>/dev/null || true
pieces_in "$work/levels.raw" | sounds_of >"$work/levels.txt"
sed 's/^/    /' "$work/levels.txt"
for expected in "440 5" "540 5" "640 5" "840 12" "1040 6"; do
    read -r tone count <<<"$expected"
    [ "$(awk -v t="$tone" '$1 == t' "$work/levels.txt" | wc -l)" = "$count" ] || fail "expected $count sounds of $tone Hz"
done
# Per level the median RMS, which a stall in one sound does not move.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
at100=$(awk '$1 == 440 { print $5 }' "$work/levels.txt" | median)
at200=$(awk '$1 == 540 { print $5 }' "$work/levels.txt" | median)
awk -v a="$at100" -v b="$at200" 'BEGIN {
        db = 20 * log(b / a) / log(10)
        printf "RMS of a -12 dBFS tone: %.4f at 100 %%, %.4f at 200 %%: %+.2f dB\n", a, b, db
        exit (db >= 5 && db <= 7) ? 0 : 1
    }' || fail "200 % is not 6 dB (within 1 dB) over 100 %"
awk '$1 == 640 { clipped += $7; if ($6 > peak) peak = $6; if (low == "" || $6 < low) low = $6 }
     END { printf "full-scale tone at 200 %%: peaks %.2f to %.2f dBFS, %d samples at full scale\n",
                  20 * log(low) / log(10), 20 * log(peak) / log(10), clipped
           exit (clipped == 0 && low >= 0.89) ? 0 : 1 }' "$work/levels.txt" ||
    fail "200 % of a full-scale tone clipped, or did not come near full scale"
echo "ok: 200 % is 6 dB over 100 %, and a full-scale tone at 200 % does not clip"
# Semitones of each press from its tone.
awk '$1 == 840 { print 12 * log($4 / 840) / log(2) }' "$work/levels.txt" >"$work/vary-100.st"
awk '$1 == 1040 { print 12 * log($4 / 1040) / log(2) }' "$work/levels.txt" >"$work/vary-0.st"
echo "Vary=100, semitones from the tone: $(tr '\n' ' ' <"$work/vary-100.st")"
echo "Vary=0, semitones from the tone: $(tr '\n' ' ' <"$work/vary-0.st")"
awk '{ if ($1 < -1.02 || $1 > 1.02) bad++; if (NR == 1 || $1 < low) low = $1; if (NR == 1 || $1 > high) high = $1 }
     END { exit (!bad && high - low > 0.2) ? 0 : 1 }' "$work/vary-100.st" ||
    fail "Vary=100: a press beyond a semitone, or all alike"
awk '{ if ($1 < -0.01 || $1 > 0.01) bad++ } END { exit bad ? 1 : 0 }' "$work/vary-0.st" ||
    fail "Vary=0: a press off the tone's pitch"
echo "ok: Vary=100 presses differ within a semitone, Vary=0 presses keep the pitch"

# IAudioClient3 as Wine answers it, and the client the player made.
grep '^IAudioClient3' "$work/devices.txt"
grep -h '^counts' "$work/volume-100.txt"
grep -q '^counts clients=[1-9][0-9]* small_period=0 ' "$work/volume-100.txt" ||
    fail "expected clients made through IAudioClient"
echo "ok: without a small engine period the player falls back to IAudioClient, and its sounds are heard"

# Broken sounds, ours (440 Hz) and the media control interface's (640 Hz) in
# turn, in the bundled schemes' format (44.1 kHz, resampled on the way).
pairs=${RONDU_BROKEN_PAIRS:-100}
checks tone-g tone tones/ours.wav 440 -12 44100
checks tone-h tone tones/mci.wav 640 -12 44100
record "$RONDU_SINK_MONITOR" "$work/broken.raw"; rec_broken=$rec
until_true 30 records "$work/broken.raw" || fail "the recorder records nothing"
checks broken alternate tones/ ours.wav mci.wav "$pairs"
sleep 2
kill "$rec_broken"; wait "$rec_broken" 2>/dev/null || true
# Per path: its sounds with a hole or split, and those missing or extra;
# then its holes and splits all told.
pieces_in "$work/broken.raw" | sounds_of >"$work/broken.txt"
broken() { awk -v tone="$1" -v n="$pairs" '$1 == tone { sounds++; if ($8) broken++; breaks += $8 }
                                          END { d = sounds - n; print broken + (d < 0 ? -d : d), breaks }' "$work/broken.txt"; }
read -r ours our_breaks < <(broken 440)
read -r mci mci_breaks < <(broken 640)
echo "broken sounds of $pairs: ours $ours ($our_breaks holes and splits)," \
     "the media control interface's $mci ($mci_breaks)"
# A busy machine breaks several times as many of the media control
# interface's (14 against 4 of 100 with both cores taken); a quiet one few of
# either, about as many, so fewer is asked only as far as chance allows:
# more than two standard deviations of the difference over is a failure.
awk -v o="$ours" -v m="$mci" 'BEGIN { exit (o < m || o - m <= 2 * sqrt(o + m + 1)) ? 0 : 1 }' ||
    fail "ours broke more sounds than the media control interface, beyond chance"
if [ "$ours" -lt "$mci" ]; then
    echo "ok: ours broke fewer sounds than the media control interface"
else
    echo "ok: ours broke no more sounds than the media control interface, as far as chance tells"
fi
