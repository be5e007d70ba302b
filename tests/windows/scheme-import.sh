#!/usr/bin/env bash
# rondu-scheme.exe under Wine against rondu-scheme on Linux (libsndfile): the
# same packs - WAV, MP3 (lame), FLAC (sox, 24-bit, one sliced file), Ogg Opus
# (opusenc) and a zip holding the MP3 pack - become the same schemes: the
# same wave files, byte for byte: the decoders are the same libraries
# (libmpg123, libFLAC, libopus), built apart, and their 16-bit output came out
# identical here, MP3 and Opus included. A difference is reported in steps
# of the last bit, to tell a rounding apart from a fault. Only the i686
# build's MP3 and Opus may be one step off: those decoders compute in floats,
# on 32-bit x86 with the x87 unit's longer intermediates and code of their
# own (libmpg123's i386 synthesis, libopus's choice of SIMD at run time), and
# a sample here and there rounds the other way (seen in every such sound;
# with SSE2 arithmetic in some still). WAV and FLAC stay byte for byte. The Ogg Vorbis
# pack is decoded by stb_vorbis on Windows and libvorbis on Linux, whose
# samples differ by design (packs/DecoderTest checks them within 2 %): its
# tones are checked instead. A broken MP3 is refused with one line. And a
# recording of typing is split by both into the same scheme.
#   scheme-import.sh WORK_DIR WINDOWS_BUILD_DIR LINUX_RONDU_SCHEME
set -euo pipefail
work=$1 build=$2 linux_tool=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*"; [ -f "$work/out.txt" ] && sed 's/^/  rondu-scheme: /' "$work/out.txt"; exit 1; }
for tool in sox lame opusenc; do
    command -v $tool >/dev/null || fail "$tool is missing (scripts/deps/windows.txt)"
done
rm -rf "$work"
mkdir -p "$work/app" "$work/linux" "$work/wavpack" "$work/oggpack" "$work/mp3pack" "$work/flacpack" \
    "$work/opuspack" "$work/badpack"
cp "$build/rondu-scheme.exe" "$work/app/"

# mechvibes FOLDER NAME A_FILE SPACE_FILE: a Mechvibes pack, one file per key.
mechvibes() {
    printf '{"name": "%s", "key_define_type": "multi", "defines": {"30": "%s", "57": "%s",}}' "$2" "$3" "$4" \
        >"$work/$1/config.json"
}
# dx FOLDER NAME FILE: a MechvibesDX pack, A's slice 0-150 ms and Space's 150-300 ms of FILE.
dx() {
    printf '{"config_version": 2, "name": "%s", "audio_file": "%s", "definition_method": "single",
  "definitions": {"KeyA": {"timing": [[0, 150]]}, "Space": {"timing": [[150, 300]]}}}' "$2" "$3" >"$work/$1/config.json"
}
# The WAV pack: A at 600 Hz, Space at 900 Hz in stereo; the rest fall back to A.
sox -n -r 44100 -c 1 -b 16 "$work/wavpack/a.wav" synth 0.1 sine 600 vol 0.5
sox -n -r 44100 -c 2 -b 16 "$work/wavpack/space.wav" synth 0.1 sine 900 vol 0.5
mechvibes wavpack "Wave Pack" a.wav space.wav
# The Ogg pack: one file, A's slice at 1200 Hz, Space's at 300 Hz.
sox -n -r 48000 -c 1 "$work/oggpack/sound.ogg" synth 0.15 sine 1200 vol 0.5 : synth 0.15 sine 300 vol 0.5
dx oggpack "Ogg Pack" sound.ogg
# The MP3 pack: the WAV pack's tones through lame (mono, and joint stereo).
lame --quiet -b 128 "$work/wavpack/a.wav" "$work/mp3pack/a.mp3"
lame --quiet -b 192 "$work/wavpack/space.wav" "$work/mp3pack/space.mp3"
mechvibes mp3pack "Mp3 Pack" a.mp3 space.mp3
# The FLAC pack: 24-bit stereo at 96 kHz, A's slice at 1500 Hz, Space's at 400 Hz.
sox -n -r 96000 -c 2 -b 24 "$work/flacpack/sound.flac" synth 0.15 sine 1500 vol 0.5 : synth 0.15 sine 400 vol 0.5
dx flacpack "Flac Pack" sound.flac
# The Opus pack: A at 700 Hz, Space at 350 Hz in stereo.
sox -n -r 48000 -c 1 -b 16 "$work/opus-a.wav" synth 0.1 sine 700 vol 0.5
sox -n -r 48000 -c 2 -b 16 "$work/opus-space.wav" synth 0.1 sine 350 vol 0.5
opusenc --quiet "$work/opus-a.wav" "$work/opuspack/a.opus"
opusenc --quiet "$work/opus-space.wav" "$work/opuspack/space.opus"
mechvibes opuspack "Opus Pack" a.opus space.opus
# The zipped pack: the MP3 pack's files at the archive's top, deflated.
(cd "$work/mp3pack" && cmake -E tar cf "$work/zipped.zip" --format=zip config.json a.mp3 space.mp3)
# A broken MP3: a tag and nothing after it.
printf 'ID3not really mp3' >"$work/badpack/a.mp3"
mechvibes badpack Broken a.mp3 a.mp3

# run ARGS...: rondu-scheme.exe under Wine; sets status, the output (stdout and stderr) in $work/out.txt.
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
# lsb A B: the largest difference between two 16-bit wave files of the same
# length and layout, in steps of the last bit.
lsb() {
    sox -m -v 1 "$1" -v -1 "$2" -t wav - 2>/dev/null | sox -t wav - -n stat 2>&1 |
        awk '/Maximum amplitude/ { m = $3 } /Minimum amplitude/ { n = -$3 } END { if (n > m) m = n; printf "%.0f\n", m * 32768 }'
}

# Every pack through both programs. The imports as the Linux tool writes them are the reference.
for pack in "wavpack:Wave Pack:600:900" "oggpack:Ogg Pack:1200:300" "mp3pack:Mp3 Pack:600:900" \
            "flacpack:Flac Pack:1500:400" "opuspack:Opus Pack:700:350" "zipped.zip:Zipped:600:900"; do
    IFS=: read -r source name letter space <<<"$pack"
    run import "$source" --name "$name"
    [ "$status" -eq 0 ] || fail "importing $source ended with $status"
    grep -q "^Scheme \"$name\" written to " "$work/out.txt" || fail "no report of the $source import"
    "$linux_tool" import "$work/$source" --name "$name" --sound-dir "$work/linux" >/dev/null ||
        fail "the Linux tool did not import $source"
    mine="$work/app/sound/$name" theirs="$work/linux/$name"
    [ "$(cd "$mine" && ls)" = "$(cd "$theirs" && ls)" ] || fail "$name: other files than the Linux tool's"
    for file in "$theirs"/*.wav; do
        base=$(basename "$file")
        [ "$(soxi -e "$mine/$base")" = "Signed Integer PCM" ] && [ "$(soxi -b "$mine/$base")" = 16 ] ||
            fail "$name/$base is not 16-bit PCM"
        for field in -r -c -s; do
            [ "$(soxi $field "$mine/$base")" = "$(soxi $field "$file")" ] ||
                fail "$name/$base: soxi $field $(soxi $field "$mine/$base"), the Linux tool's $(soxi $field "$file")"
        done
        [ "$source" = oggpack ] && continue
        cmp -s "$mine/$base" "$file" && continue
        steps=$(lsb "$mine/$base" "$file")
        if [ "$steps" -le 1 ] && [ "${RONDU_WINE_ARCH:-}" = i686 ] && [[ $source =~ ^(mp3pack|opuspack|zipped.zip)$ ]]; then
            echo "note: $name/$base is one step from the Linux tool's in some samples (32-bit float decoding)"
            continue
        fi
        fail "$name/$base differs from the Linux tool's, by up to $steps steps"
    done
    got=$(frequency "$mine/letter.wav")
    near "$got" "$letter" || fail "$name's letter sound is at $got Hz, not $letter"
    got=$(frequency "$mine/space.wav")
    near "$got" "$space" || fail "$name's space sound is at $got Hz, not $space"
    echo "$source: ok"
done
[ "$(soxi -c "$work/app/sound/Wave Pack/space.wav")" = 2 ] || fail "the stereo source did not stay stereo"
[ "$(soxi -r "$work/app/sound/Ogg Pack/letter.wav")" = 48000 ] || fail "the Ogg source's rate was not kept"

# A recording of typing (bucklespring's sounds over sox's noise, the log
# 12 ms early) split by both: the same files, each within a step of the
# last bit (the two C libraries' logarithms may round apart).
buckle=/usr/share/buckle/wav
if [ -d "$buckle" ]; then
    mix=(-v 1 "$work/noise.wav")
    sox -n -r 44100 -c 1 -b 16 "$work/noise.wav" synth 9 whitenoise vol 0.002
    at=1500 n=0
    printf '# typed by scheme-import.sh\n' >"$work/typing.keys"
    for round in 1 2 3; do
        for key in 1e:A 1f:S 39:SPACE 1c:RETURN 0e:BACK 0f:TAB; do
            code=${key%%:*} name=${key#*:}
            for part in "1:down:0" "0:up:110"; do
                IFS=: read -r file state after <<<"$part"
                onset=$((at + after))
                sox "$buckle/$code-$file.wav" -c 1 "$work/event-$n.wav" pad "$(awk -v t=$onset 'BEGIN { print t / 1000 }')" vol 0.5
                mix+=(-v 1 "$work/event-$n.wav")
                printf '%d %s %s\n' $((onset - 12)) "$name" "$state" >>"$work/typing.keys"
                n=$((n + 1))
            done
            at=$((at + 330))
        done
    done
    sox -m "${mix[@]}" -b 16 "$work/typing.wav" trim 0 8
    run split typing.wav typing.keys --name Typed
    [ "$status" -eq 0 ] || fail "split ended with $status"
    "$linux_tool" split "$work/typing.wav" "$work/typing.keys" --name Typed --sound-dir "$work/linux" >/dev/null ||
        fail "the Linux tool did not split the recording"
    mine="$work/app/sound/Typed" theirs="$work/linux/Typed"
    [ "$(cd "$mine" && find . -type f | sort)" = "$(cd "$theirs" && find . -type f | sort)" ] ||
        fail "split: other files than the Linux tool's"
    for file in $(cd "$theirs" && find . -name '*.wav'); do
        steps=$(lsb "$mine/$file" "$theirs/$file")
        [ "$steps" -le 1 ] || fail "split: $file differs from the Linux tool's by up to $steps steps"
    done
    echo "split: ok"
fi

run import badpack
[ "$status" -eq 1 ] && [ "$(wc -l <"$work/out.txt")" -eq 1 ] && grep -q "a.mp3: " "$work/out.txt" ||
    fail "the broken MP3 was not refused with one line naming the file"
[ ! -e "$work/app/sound/Broken" ] || fail "the refused pack left a scheme behind"
echo "ok"
