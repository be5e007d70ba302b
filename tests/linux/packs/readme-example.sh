#!/usr/bin/env bash
# The README's bucklespring examples, run as written and in order against
# Debian's bucklespring-data: every rondu-scheme command line in the README
# that names a folder of that package must import from it into ./sound; one
# with --progress first prints 1/M to M/M, and one without prints no such line.
#   readme-example.sh README.md PATH/TO/rondu-scheme
set -u
readme=$1 importer=$2
fail() { echo "FAIL: $*"; exit 1; }

mapfile -t lines < <(grep -E '^ +rondu-scheme import /usr/share/' "$readme")
[ ${#lines[@]} -gt 0 ] || fail "the README shows no import of an installed folder"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
for line in "${lines[@]}"; do
    # The line as a shell would split it, with the program taken from the build.
    eval "set -- ${line#*rondu-scheme}"
    folder=$2
    [ -d "$folder" ] || fail "the README's folder $folder is not there (scripts/deps/packs.txt installs bucklespring-data)"
    "$importer" "$@" >"$work/log" 2>&1 || fail "'$line' failed: $(cat "$work/log")"
    name=$(sed -n 's/.*--name "\([^"]*\)".*/\1/p' <<<"$line")
    for sound in letter space enter backspace bell; do
        [ -s "sound/$name/$sound.wav" ] || fail "'$line' wrote no sound/$name/$sound.wav"
    done
    progress=$(grep -E '^[0-9]+/[0-9]+$' "$work/log" || true)
    if [[ " $* " == *" --progress "* ]]; then
        total=$(head -1 <<<"$progress" | cut -d/ -f2)
        [ -n "$total" ] && [ "$total" -gt 0 ] || fail "'$line' printed no progress: $(head -3 "$work/log")"
        [ "$progress" = "$(seq -f "%g/$total" 1 "$total")" ] || fail "'$line' did not count 1/$total to $total/$total"
        [ "$(head -$total "$work/log")" = "$progress" ] || fail "'$line' printed its progress after the report"
    else
        [ -z "$progress" ] || fail "'$line' printed progress without --progress"
    fi
done
echo "ok: ${#lines[@]} README example(s) imported"
