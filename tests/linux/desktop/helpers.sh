# Shared by the desktop test scripts (sourced).

# Polls a condition for up to ten seconds (soon: four).
within() { for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done; return 1; }
soon() { for _ in $(seq 40); do "$@" && return 0; sleep 0.1; done; return 1; }

# click_until WINDOW X Y BUTTON CONDITION...: clicks at X, Y in WINDOW until
# the condition holds. A tray still laying out its icons may move ours from
# under the pointer, so a click that missed is sent again, a few times at most.
click_until() {
    local window=$1 x=$2 y=$3 button=$4
    shift 4
    for _ in 1 2 3; do
        xdotool mousemove --window "$window" "$x" "$y" click "$button"
        soon "$@" && return 0
    done
    return 1
}

# start_program: starts $binary in $work, its output in $work/log; sets pid
# and adds it to pids, which the clean-up ends.
start_program() {
    cd "$work" || fail "no folder $work"
    "$binary" >"$work/log" 2>&1 &
    pid=$!
    pids+=("$pid")
}

# ended_with_0 [WHAT]: once Close (or WHAT) was chosen, the program $pid ends,
# with exit code 0; pid is emptied so that the clean-up leaves it alone.
exited() { ! kill -0 "$pid" 2>/dev/null; }
ended_with_0() {
    local what=${1:-Close} rc
    within exited || fail "$what did not end the program"
    wait "$pid"
    rc=$?
    pid=""
    [ "$rc" -eq 0 ] || fail "$what ended the program with exit code $rc"
}

# titled TITLE: the visible windows titled TITLE as window managers read the
# title (_NET_WM_NAME, UTF-8). xdotool's --name reads WM_NAME, which Qt fills
# with the title's UTF-8 bytes typed as Latin-1 in the C locale (a bare
# root's shell), so a Chinese title would not match there.
titled() {
    local w
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        [ "$(LC_ALL=C.UTF-8 xprop -id "$w" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ] &&
            echo "$w"
    done
}

# The program's visible windows: its tray icon, and its menu while open.
windows_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }
# docked PID: the program's icon sits inside the tray (not on the root) and
# the tray maps it. Sets icon to its window.
docked() {
    icon=$(windows_of "$1" | head -1)
    [ -n "$icon" ] && xwininfo -tree -id "$icon" 2>/dev/null | grep "Parent window id:" | grep -qv "(the root window)" &&
        xwininfo -id "$icon" | grep -q "IsViewable"
}
# menu_open PID: the menu is the program's one override-redirect window.
menu_open() {
    local w
    for w in $(windows_of "$1"); do xwininfo -id "$w" | grep -q "Override Redirect State: yes" && return 0; done
    return 1
}

# The StatusNotifierWatcher on the session bus: its property NAME; a host
# registered with it; an item (the program's icon) registered, or gone.
watcher() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher "string:$1" 2>/dev/null
}
host_ready() { watcher IsStatusNotifierHostRegistered | grep -q true; }
item_registered() { watcher RegisteredStatusNotifierItems | grep -q '"'; }
item_gone() { ! item_registered; }
# start_sni_host LOG: gtk-sni-tray-standalone as the bus's watcher and host,
# at the bottom left (away from the XEmbed tray at the top right); sets host
# once it has registered. Its host half may ask the watcher half before that
# has put its object on the bus; it then ends at once ("UnknownObject") and
# is started again. One that never registers is started again after 20 s.
start_sni_host() {
    local _attempt _
    for _attempt in 1 2 3 4 5; do
        gtk-sni-tray-standalone --watcher --bottom --beginning --no-strut >>"$1" 2>&1 &
        host=$!
        for _ in $(seq 200); do
            host_ready && return 0
            kill -0 "$host" 2>/dev/null || break
            sleep 0.1
        done
        kill "$host" 2>/dev/null
        wait "$host" 2>/dev/null
        echo "(no registration: started again)" >>"$1"
    done
    host=""
    return 1
}

# program_session NAME: the start of a test of the rondu binary: a desktop
# session (or exit 77), a fresh folder $work, and an exit that ends the
# program $pid and removes the folder.
program_session() {
    [ -n "${DISPLAY:-}" ] || { echo "needs a desktop session: run under scripts/desktop-session"; exit 77; }
    work=$(mktemp -d "/tmp/rondu-$1.XXXXXX")
    pid=""
    trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
}

# The opening of a test under a StatusNotifierItem host, on a bus of its own
# so the rest of the session keeps its XEmbed tray: it runs the script again
# inside dbus-run-session, then makes $work (a scheme folder and config/
# in it), $pids killed at the end, and fail, which shows the program's log.
#   sni_session NAME "$@"      (the script's own arguments: BINARY [--on-own-bus])
sni_session() {
    local name=$1 binary=$2 own=${3:-}
    [ -n "${DISPLAY:-}" ] || { echo "needs a desktop session: run under scripts/desktop-session"; exit 77; }
    command -v gtk-sni-tray-standalone >/dev/null || { echo "gtk-sni-tray-standalone is missing"; exit 1; }
    # No accessibility bus: the host would start one on the private bus.
    export NO_AT_BRIDGE=1
    [ "$own" = "--on-own-bus" ] || exec dbus-run-session -- "$0" "$binary" --on-own-bus
    work=$(mktemp -d "/tmp/rondu-$name.XXXXXX")
    pids=()
    trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
    mkdir -p "$work/sound/IncrediMail" "$work/config"
    fail() { echo "FAIL: $*"; sed 's/^/  rondu: /' "$work/log" 2>/dev/null; exit 1; }
}

# The sounds heard on the session's null sink, told apart by the tone
# tracker $tracker from the tones list (NAME=HERTZ ...).
source "$(dirname "${BASH_SOURCE[0]}")/recording.sh"
# The recorder's stream takes a while to start hearing the sink: 3 s of
# recording before the first key.
wait_recording() {
    local _
    for _ in $(seq 300); do recorded_past 0 3 && return 0; sleep 0.1; done
    fail "the recorder records nothing: $(cat "$work/parec.log")"
}
# Stops the recorder and sets got to the sounds heard, in order. One sound
# heard as two runs (a hotkey's two keys may ring in two polls) is one when
# they are less than 250 ms apart.
heard() {
    local at
    at=$(recorded)
    within recorded_past "$at" 1 || fail "the recorder stopped"
    kill "$recorder"
    wait "$recorder" 2>/dev/null
    recorder=""
    "$tracker" "$work/recording.raw" 48000 "${tones[@]}" >"$work/tones.txt" || fail "the tone tracker failed"
    got=$(awk '$1 == name && $2 - end < 250 { end = $3; next }
         { if (name != "") printf "%s ", name; name = $1; end = $3 }
         END { if (name != "") printf "%s", name }' "$work/tones.txt")
}
