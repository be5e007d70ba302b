# Shared by the end-to-end scripts (sourced): a fresh folder $work, removed
# at the end together with the processes in pid, recorder and host; fail
# shows the sounds heard and the program's output; schemes of pure tones.
# Brings in the desktop helpers too.
work=$(mktemp -d /tmp/rondu-e2e.XXXXXX)
pid="" recorder="" host=""
cleanup() {
    for p in $pid $recorder $host; do kill "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() {
    echo "FAIL: $*"
    [ -f "$work/tones.txt" ] && sed 's/^/  heard: /' "$work/tones.txt"
    [ -f "$work/log" ] && sed 's/^/  rondu: /' "$work/log"
    exit 1
}
source "$(dirname "${BASH_SOURCE[0]}")/../desktop/helpers.sh"

# Skips (77) outside a desktop session with a null sink; fails without sox.
needs_sound_session() {
    [ -n "${DISPLAY:-}" ] || { echo "skipped: needs a desktop session: run under scripts/desktop-session"; exit 77; }
    [ -n "${RONDU_SINK_MONITOR:-}" ] || { echo "skipped: no PulseAudio null sink: run under scripts/desktop-session"; exit 77; }
    command -v sox >/dev/null || fail "sox is missing (scripts/deps/e2e.txt)"
}

# make_scheme NAME HERTZ: a scheme in $work/sound whose five sounds are pure
# tones from HERTZ up in steps of 200 Hz, added to tones for the tracker.
sounds=(letter space enter backspace bell)
tones=()
make_scheme() {
    local name=$1 hertz=$2 sound
    mkdir -p "$work/sound/$name"
    for sound in "${sounds[@]}"; do
        sox -n -r 48000 -c 1 -b 16 "$work/sound/$name/$sound.wav" synth 0.12 sine "$hertz" vol 0.5 ||
            fail "sox could not make $name/$sound.wav"
        tones+=("$name.$sound=$hertz")
        hertz=$((hertz + 200))
    done
}
