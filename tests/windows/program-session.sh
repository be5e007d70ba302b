# Shared by the tests that run rondu.exe under Wine; sourced, with
#   work  (the test's own folder, made afresh)  and  bin  (a Windows build)
# set, and needs_sink=1 by a test that records the sink. The first time
# through it lays out work/run (rondu.exe, config/, sound/) and runs the
# calling script again inside scripts/wine-session; from then on the helpers
# below drive the program.
[ -n "${work:-}" ] && [ -n "${bin:-}" ] || { echo "program-session.sh: work and bin unset" >&2; exit 2; }
# A test that listens is skipped outside scripts/desktop-session.
if [ -n "${needs_sink:-}" ] && [ -z "${RONDU_SINK_MONITOR:-}" ]; then
    echo "skipped: no PulseAudio null sink (run under scripts/desktop-session)"
    exit 77
fi
if [ -z "${WINE:-}" ]; then
    rm -rf "$work"
    mkdir -p "$work/run/config" "$work/run/sound"
    cp "$bin/rondu.exe" "$work/run/"
    exec "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-session" "$work/prefix" "$0" "$@"
fi
cd "$work/run"

# The driver helper (tests/windows/DriverMain.cpp); its output goes to a log.
drv() { "$WINE" "$bin/rondu_driver.exe" "$@" >>"$work/driver.log" 2>&1; }
fail() {
    echo "FAIL: $*"
    for log in "$work"/*.log; do echo "--- $log"; cat "$log"; done
    exit 1
}
# SECONDS COMMAND...: polls the command until it succeeds.
until_true() {
    local deadline=$((SECONDS + $1)); shift
    until "$@"; do [ $SECONDS -lt $deadline ] || return 1; sleep 0.2; done
}

start_program() {
    "$WINE" rondu.exe >"$work/rondu.log" 2>&1 &
    program=$!
    drv wait-window 60 || fail "the hidden main window did not appear"
}
# BUTTON...: clicks through the X server (XTest), as a mouse makes them, on
# a window of the driver's: Wine hears only clicks on its own windows, as it
# hears only keys typed in them. Buttons are xdotool's: 1 left, 2 middle,
# 3 right, 4 and 5 the wheel. Each is held half a second, across a tick of
# the program's poll even when the tick comes late on a loaded machine, so
# that its release is seen too.
click() {
    local target id
    rm -f clicked
    drv hold-window clicked &
    target=$!
    id=$(timeout 30 xdotool search --sync --onlyvisible --name '^typing target$' | head -1) || true
    [ -n "$id" ] || fail "the driver's window for clicks did not appear"
    xdotool mousemove --window "$id" 100 80 && sleep 0.3
    for button; do
        xdotool mousedown "$button" && sleep 0.5 && xdotool mouseup "$button" && sleep 0.7 || fail "xdotool failed"
    done
    touch clicked
    wait "$target" || fail "the driver's window for clicks failed"
}
# Whether `drv drop` can reach the program: it writes the dropped names into
# the program's memory (WriteProcessMemory, as a drag from Explorer does),
# which wineserver does through ptrace; under the i686 build's Wine every
# process runs in qemu-user, which does not emulate ptrace, and the write is
# refused (error 5). Those checks are skipped there, saying so.
drops_reach_the_program() {
    [ "${RONDU_WINE_ARCH:-x86_64}" != i686 ] && return 0
    echo "skipped under the emulated 32-bit Wine: $1 (qemu-user runs no ptrace, which a drop from another process needs)"
    return 1
}
# The settings window, captioned $title, from the menu's entry just before
# About (关于), which comes before the separator and Close.
open_settings() {
    drv tray 516 && drv wait-popup 20 || fail "the popup menu did not open"
    drv menu-keys up up up enter || fail "the menu went away before the keys"
    drv shown 20 "$title" yes || fail "the settings entry did not show the settings window"
}
# in_section SECTION LINE: config/sound.ini holds LINE under [SECTION].
in_section() {
    tr -d '\r' <config/sound.ini 2>/dev/null |
        awk -v s="[$1]" -v l="$2" '/^\[/ { in_s = ($0 == s) } in_s && $0 == l { found = 1 } END { exit !found }'
}
# Ended, or ended and not yet reaped.
program_ended() { local state; state=$(ps -o stat= -p "$program" 2>/dev/null) || return 0; [[ $state == Z* ]]; }
# Right button on the icon, then Close, the last entry of the menu.
close_program() {
    drv tray 516 && drv wait-popup 20 || fail "the popup menu did not open"
    drv menu-keys up enter || fail "the menu went away before the keys"
    drv wait-gone 20 || fail "Close did not end the program"
    until_true 20 program_ended || fail "the process did not end"
    wait "$program" || fail "the program exited with status $?"
}

# The sink's recording, for the tone tracker: start_recording, recorded_past.
source "$(dirname "${BASH_SOURCE[0]}")/../linux/desktop/recording.sh"
# Waits for the recorder to hear the sink (its stream takes a while to start).
recording_started() { until_true 30 recorded_past 0 2 || fail "the recorder records nothing"; }
# Two more seconds, so that the last sound is in even when Wine's audio path
# hands it over late on a loaded machine (one second once cut off the sound of
# a click's release), then the end of the recording.
stop_recording() {
    until_true 10 recorded_past "$(recorded)" 2 || fail "the recorder stopped"
    kill "$recorder"
    wait "$recorder" 2>/dev/null || true
}
# The sounds of a scheme that make-scheme made from 440 Hz (letter 440,
# space 640, enter 840, backspace 1040, bell 1240) in the recording, in
# order, found by the tone tracker (its path is the argument): shows them,
# and sets heard to their names, each followed by a space. Wine's audio path
# stalls now and then on a busy machine and leaves a hole in a sound, which
# the tracker's 20 ms windows widen: a tone that stops for up to 60 ms is one
# sound. Under heavy load the whole process stalls for longer (a run at load
# 9 broke a click's sound with a 400 ms hole): a tone that stops for up to a
# second is one sound too when it stopped short of a whole sound of these
# schemes (under 220 ms of 250) and its pieces together last no longer than
# one (300 ms with the windows' widening), which two whole sounds of one tone
# always do. A test whose sounds follow closer than that sets max_hole to
# less than the silence between two of them. Further NAME=HERTZ arguments
# name more tones.
tones_heard() {
    "$1" "$work/recording.raw" 48000 letter=440 space=640 enter=840 backspace=1040 bell=1240 "${@:2}" |
        awk -v max_hole="${max_hole:-1000}" '$1 == name && ($2 - end <= 60 ||
                                                ($2 - end <= max_hole && tone < 220 && tone + $3 - $2 <= 300)) {
                 end = $3; tone += $3 - $2; next
             }
             { if (name != "") print name, start, end; name = $1; start = $2; end = $3; tone = $3 - $2 }
             END { if (name != "") print name, start, end }' >"$work/tones.txt"
    echo "heard (tone, from ms, to ms):"
    sed 's/^/    /' "$work/tones.txt"
    heard=$(cut -d' ' -f1 "$work/tones.txt" | tr '\n' ' ')
}
