#!/usr/bin/env bash
# A pack imported with rondu-scheme, as a user meets it: Rondu runs in a
# folder with one scheme (Alpha), its menu opened once; while it runs a
# Mechvibes pack whose keys are pure tones of their own pitches is imported
# into that folder's sound/ (rondu-scheme's default from the build tree);
# the next time the menu opens the scheme submenu holds it after Alpha,
# choosing it writes config/sound.ini, and the next A is heard on the null
# sink as the pack's A tone.
#   import-e2e.sh PATH/TO/rondu PATH/TO/rondu-scheme PATH/TO/rondu_tone_track
#                                                  (inside scripts/desktop-session)
set -u
binary=$1 importer=$2 tracker=$3
skip() { echo "skipped: $*"; exit 77; }
[ -n "${DISPLAY:-}" ] || skip "needs a desktop session: run under scripts/desktop-session"
[ -n "${RONDU_SINK_MONITOR:-}" ] || skip "no PulseAudio null sink: run under scripts/desktop-session"
command -v sox >/dev/null || { echo "FAIL: sox is missing (scripts/deps/e2e.txt)"; exit 1; }

pids=()
source "$(dirname "$0")/../e2e/work.sh"

# Alpha's sounds at 400..1200 Hz, the pack's at 1500..2300 Hz.
make_scheme Alpha 400
mkdir -p "$work/config" "$work/pack"
hertz=1500
# The pack: A, Space, Enter, Backspace and Tab as PC scan codes, each its own
# file after 50 ms of silence (which the import trims).
codes=(30 57 28 14 15)
defines=""
for i in 0 1 2 3 4; do
    sox -n -r 44100 -c 1 -b 16 "$work/pack/key${codes[$i]}.wav" synth 0.12 sine "$hertz" vol 0.5 pad 0.05 0 ||
        fail "sox could not make the pack's key${codes[$i]}.wav"
    tones+=("Imported.${sounds[$i]}=$hertz")
    defines+="${defines:+, }\"${codes[$i]}\": \"key${codes[$i]}.wav\", \"${codes[$i]}-up\": null"
    hertz=$((hertz + 200))
done
printf '{"id": "x", "name": "Imported", "key_define_type": "multi", "defines": {%s},}\n' "$defines" \
    >"$work/pack/config.json"
printf '[SoundScheme]\r\nLast=sound/Alpha/\r\n' >"$work/config/sound.ini"

cd "$work"
start_program
within docked "$pid" || fail "the icon did not dock in the tray"
open_menu() { click_until "$icon" 8 8 3 menu_open "$pid" || fail "a right click on the icon opened no menu"; }
start_recording
wait_recording
# The submenu as it is before the pack is there: Alpha, chosen again.
open_menu
xdotool key --delay 200 Down Down Right Down Return
sleep 0.4

"$importer" import "$work/pack" >"$work/import.log" 2>&1 || fail "rondu-scheme failed: $(cat "$work/import.log")"
[ -f "$work/sound/Imported/letter.wav" ] || fail "no sound/Imported in the working folder: $(cat "$work/import.log")"

xdotool key a
sleep 0.4
open_menu
# Disable, Scheme; in the scheme list the built-in default, Alpha, Imported.
xdotool key --delay 200 Down Down Right Down Down Return
names_imported() { grep -q "^Last=sound/Imported/" "$work/config/sound.ini"; }
within names_imported || fail "the third scheme in the menu is not the imported one: $(cat "$work/config/sound.ini")"
xdotool key a
sleep 0.4
heard
echo "heard: $got"
# Each Return that chose a scheme may sound, from the scheme before or after.
[[ $got =~ ^(Alpha.enter\ )?Alpha.letter\ ((Alpha|Imported).enter\ )?Imported.letter$ ]] ||
    fail "expected Alpha's letter, then the imported letter after the choice"
open_menu
xdotool key --delay 200 Up Return
ended_with_0
echo "ok"
