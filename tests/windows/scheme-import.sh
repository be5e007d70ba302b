#!/usr/bin/env bash
# rondu-scheme.exe under Wine: a WAV pack (Mechvibes, one file per key) and
# an Ogg Vorbis pack (MechvibesDX, slices of one file) become schemes of five
# 16-bit PCM wave files in the sound folder beside the program, each letter
# sound the pack's A tone; an MP3 pack and a zip are refused with one line
# each that says what to do.
#   scheme-import.sh WORK_DIR WINDOWS_BUILD_DIR
set -euo pipefail
work=$1 build=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*"; [ -f "$work/out.txt" ] && sed 's/^/  rondu-scheme: /' "$work/out.txt"; exit 1; }
command -v sox >/dev/null || fail "sox is missing (scripts/deps/e2e.txt)"
rm -rf "$work"
mkdir -p "$work/app" "$work/wavpack" "$work/oggpack" "$work/mp3pack"
cp "$build/rondu-scheme.exe" "$work/app/"

# The WAV pack: A at 600 Hz, Space at 900 Hz; the rest fall back to A.
sox -n -r 44100 -c 1 -b 16 "$work/wavpack/a.wav" synth 0.1 sine 600 vol 0.5
sox -n -r 44100 -c 2 -b 16 "$work/wavpack/space.wav" synth 0.1 sine 900 vol 0.5
printf '{"name": "Wave Pack", "key_define_type": "multi", "defines": {"30": "a.wav", "57": "space.wav",}}' \
    >"$work/wavpack/config.json"
# The Ogg pack: one file, A's slice 0-150 ms at 1200 Hz, Space's 150-300 ms at 300 Hz.
sox -n -r 48000 -c 1 "$work/oggpack/sound.ogg" synth 0.15 sine 1200 vol 0.5 : synth 0.15 sine 300 vol 0.5
printf '{"config_version": 2, "name": "Ogg Pack", "audio_file": "sound.ogg", "definition_method": "single",
  "definitions": {"KeyA": {"timing": [[0, 150]]}, "Space": {"timing": [[150, 300]]}}}' >"$work/oggpack/config.json"
# The MP3 pack, as far as the refusal needs: its name.
printf 'ID3not really mp3' >"$work/mp3pack/a.mp3"
printf '{"key_define_type": "multi", "defines": {"30": "a.mp3"}}' >"$work/mp3pack/config.json"
printf 'PK' >"$work/pack.zip"

# run ARGS...: sets status; the output (stdout and stderr) in $work/out.txt.
run() {
    set +e
    (cd "$work" && "$here/../../scripts/wine-session" "$work/prefix" \
        bash -c '"$WINE" "$@" >"$0" 2>&1' "$work/out.txt" app/rondu-scheme.exe "$@")
    status=$?
    set -e
    tr -d '\r' <"$work/out.txt" >"$work/out.tmp" && mv "$work/out.tmp" "$work/out.txt"
}
# frequency FILE: sox's rough frequency of the first channel of a wave file, in Hz.
frequency() { sox "$1" -n remix 1 stat 2>&1 | awk '/Rough   frequency/ { print $3 }'; }
near() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= b * 0.05) }'; }

for pack in "wavpack:Wave Pack:600:900:1" "oggpack:Ogg Pack:1200:300:1"; do
    IFS=: read -r folder name letter space channels <<<"$pack"
    run import "$folder"
    [ "$status" -eq 0 ] || fail "importing $folder ended with $status"
    grep -q "^Scheme \"$name\" written to " "$work/out.txt" || fail "no report of the $folder import"
    for sound in letter space enter backspace bell; do
        file="$work/app/sound/$name/$sound.wav"
        [ -f "$file" ] || fail "$file is missing"
        [ "$(soxi -e "$file")" = "Signed Integer PCM" ] && [ "$(soxi -b "$file")" = 16 ] ||
            fail "$file is not 16-bit PCM"
    done
    got=$(frequency "$work/app/sound/$name/letter.wav")
    near "$got" "$letter" || fail "$name's letter sound is at $got Hz, not $letter"
    got=$(frequency "$work/app/sound/$name/space.wav")
    near "$got" "$space" || fail "$name's space sound is at $got Hz, not $space"
    echo "$folder: ok"
done
[ "$(soxi -c "$work/app/sound/Wave Pack/space.wav")" = 2 ] || fail "the stereo source did not stay stereo"
[ "$(soxi -r "$work/app/sound/Ogg Pack/letter.wav")" = 48000 ] || fail "the Ogg source's rate was not kept"

run import mp3pack --name Mp3
[ "$status" -eq 1 ] && [ "$(wc -l <"$work/out.txt")" -eq 1 ] &&
    grep -q "a.mp3: MP3 is not read by rondu-scheme.exe; convert it to WAV or Ogg Vorbis" "$work/out.txt" ||
    fail "the MP3 pack was not refused with one line naming the file"
[ ! -e "$work/app/sound/Mp3" ] || fail "the refused MP3 pack left a scheme behind"
run import pack.zip
[ "$status" -eq 1 ] && grep -q "reads no .zip archives: unpack it and import the folder" "$work/out.txt" ||
    fail "the zip was not refused with one line"
echo "ok"
