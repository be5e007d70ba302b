#!/usr/bin/env bash
# One copy per session under Wine, heard on the session's PulseAudio null
# sink: a second rondu.exe started while one runs ends with status 0; the
# first says (on Wine's debugstr channel) that it took the request, one
# hidden main window is left, and a key typed is heard once. A copy killed
# outright while another handle holds the mutex leaves it abandoned: the
# next start takes it and runs, and a start after it reaches it.
#   one-copy.sh WORK_DIR WINDOWS_BUILD_DIR TONE_TRACKER
set -euo pipefail
work=$1 bin=$2 tracker=$3 needs_sink=1
source "$(dirname "$0")/program-session.sh"

# The program's debug strings go to its log (rondu.log, second.log).
export WINEDEBUG=-all,+debugstr
# A start while a copy runs: it ends with status 0 and leaves the one copy
# that was there. The program itself waits 7 s at most (the mutex, then the
# window's answer); the rest is Wine starting a process, slow on a busy machine.
second_start() {
    local rc=0 started=$SECONDS
    timeout 60 "$WINE" rondu.exe >"$work/second.log" 2>&1 || rc=$?
    [ "$rc" -eq 0 ] || fail "the second rondu.exe ended with status $rc"
    [ $((SECONDS - started)) -le 30 ] || fail "the second rondu.exe took $((SECONDS - started)) s"
    grep -q "rondu: already running; asked it to open its settings window" "$work/second.log" ||
        fail "the second rondu.exe did not say that it asked the running copy"
    drv hosts 0 1 || fail "not one hidden main window after the second start"
    ! program_ended || fail "the running copy ended"
}
took_request() { grep -q "rondu: a later start asked for the settings window" "$work/rondu.log"; }

drv make-scheme sound/IncrediMail 440 || fail "no test scheme"
start_recording
start_program
recording_started
second_start
until_true 20 took_request || fail "the running copy did not take the request"
[ "$(grep -c "a later start asked for the settings window" "$work/rondu.log")" -eq 1 ] || fail "one start, one request"
drv shown 20 "Rondu 设置" yes || fail "the running copy did not show its settings window"
drv type a || fail "typing failed"
stop_recording
tones_heard "$tracker"
[[ $heard == "letter " ]] || fail "expected the letter sound once; heard: $heard"
echo "ok: the second rondu.exe ended with status 0, the first showed its settings window, a key was heard once"

# With another handle open the mutex outlives the copy that dies owning it,
# abandoned: that is what the next start must take.
drv keep-mutex mutex-held mutex-done &
keeper=$!
until_true 20 test -f mutex-held || fail "the driver could not open the mutex"
kill -KILL "$program"
wait "$program" 2>/dev/null || true
drv wait-gone 20 || fail "the killed copy's window stayed"
start_program
second_start
until_true 20 took_request || fail "the copy after the killed one did not take the request"
touch mutex-done
wait "$keeper" || fail "the driver's handle on the mutex failed"
close_program
echo "ok: after a copy was killed, the next start ran and a start after it reached it"
