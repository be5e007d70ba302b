#!/usr/bin/env bash
# One copy per session end to end, the rondu binary in a folder whose scheme
# is pure tones, in a session folder of the test's own (XDG_RUNTIME_DIR):
#  - a second start in the same folder ends within a few seconds with status
#    0 and its one line; the running copy stays, says it took the request,
#    and a key typed is heard once;
#  - a copy killed outright leaves its lock and socket behind; the next start
#    takes both over, and a start after it reaches it;
#  - another session (another XDG_RUNTIME_DIR) runs a copy of its own;
#  - without XDG_RUNTIME_DIR the copies meet in a private folder under
#    TMPDIR; with no usable folder either, the program says so and runs.
#   one-copy-test.sh PATH/TO/rondu PATH/TO/rondu_tone_track
#                                            (inside scripts/desktop-session)
set -u
binary=$1 tracker=$2
source "$(dirname "$0")/work.sh"
needs_sound_session
others=""
trap 'for p in $others; do kill "$p" 2>/dev/null; done; cleanup' EXIT

make_scheme Keys 400
mkdir -p "$work/config" "$work/tmp"
mkdir -m 700 "$work/run" "$work/run2"
printf '[SoundScheme]\r\nLast=sound/Keys/\r\n' >"$work/config/sound.ini"
# The sound server and the bus are named by their own variables, so the
# session folder is the test's to choose.
export XDG_RUNTIME_DIR=$work/run

# second_start [ENV...]: a start while a copy runs, in the same folder: it
# ends within five seconds with status 0 and its one line.
second_start() {
    local rc started=$(date +%s%N) took
    env "$@" timeout 20 "$binary" >"$work/second.log" 2>&1
    rc=$? took=$((($(date +%s%N) - started) / 1000000))
    [ "$rc" -eq 0 ] || fail "the second start ended with status $rc: $(cat "$work/second.log")"
    [ "$took" -le 5000 ] || fail "the second start took $took ms"
    [ "$(wc -l <"$work/second.log")" -eq 1 ] &&
        grep -qx "rondu: already running; asked it to open its settings window" "$work/second.log" ||
        fail "the second start said: $(cat "$work/second.log")"
}
# The running copy $pid says that it took the request (its log is $work/log).
took_request() { grep -qx "rondu: a later start asked for the settings window" "$work/log"; }
# start_other LOG ENV...: a copy that should run beside or instead of $pid; sets other.
start_other() {
    local log=$1
    shift
    (cd "$work" && exec env "$@" "$binary") >"$log" 2>&1 &
    other=$!
    others+=" $other"
}
stop() { kill "$1" 2>/dev/null; wait "$1" 2>/dev/null; }

start_recording
start_program
within docked "$pid" || fail "the icon did not dock in the tray"
wait_recording

second_start
soon took_request || fail "the running copy did not take the request"
settings_shown() { [ -n "$(titled "Rondu 设置")" ]; }
soon settings_shown || fail "the running copy did not show its settings window"
echo "ok: the running copy shows its settings window"
kill -0 "$pid" 2>/dev/null || fail "the running copy ended"
[ "$(grep -c "asked for the settings window" "$work/log")" -eq 1 ] || fail "one start, one request"
xdotool key a
sleep 0.4
heard
echo "heard: $got"
[ "$got" = "Keys.letter" ] || fail "expected the letter sound once"
echo "ok: the second start ended with status 0, the first took its request, a key was heard once"

kill -KILL "$pid"
wait "$pid" 2>/dev/null
pid=""
compgen -G "$work/run/rondu-*.lock" >/dev/null && [ -S "$(compgen -G "$work/run/rondu-*.socket")" ] ||
    fail "the killed copy left no lock and socket: $(ls "$work/run")"
start_program
within docked "$pid" || fail "the start after a killed copy did not take over"
second_start
soon took_request || fail "the copy that took over did not take the request"
echo "ok: the lock and socket of a killed copy were taken over"

start_other "$work/other.log" XDG_RUNTIME_DIR="$work/run2"
within docked "$other" || fail "a copy of another session did not start: $(cat "$work/other.log")"
stop "$other"
stop "$pid"
pid=""
echo "ok: another session ran a copy of its own"

start_other "$work/log" -u XDG_RUNTIME_DIR TMPDIR="$work/tmp"
within docked "$other" || fail "the first copy without XDG_RUNTIME_DIR did not start"
second_start -u XDG_RUNTIME_DIR TMPDIR="$work/tmp"
soon took_request || fail "without XDG_RUNTIME_DIR, the running copy did not take the request"
[ "$(stat -c %a "$work/tmp/rondu-$(id -u)")" = 700 ] || fail "the folder under TMPDIR is not private"
stop "$other"
echo "ok: without XDG_RUNTIME_DIR the copies met in a private folder under TMPDIR"

touch "$work/not-a-folder"
start_other "$work/log" -u XDG_RUNTIME_DIR TMPDIR="$work/not-a-folder"
within docked "$other" || fail "the program without a folder for its lock did not start"
grep -q "^rondu: cannot make sure that only one copy runs (XDG_RUNTIME_DIR is not set, and .*not-a-folder/rondu-$(id -u) cannot serve instead: .*); starting without that check$" "$work/log" ||
    fail "the program did not say why it runs without the check"
stop "$other"
echo "ok: without any usable folder the program said so and ran"
