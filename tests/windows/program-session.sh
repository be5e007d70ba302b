# Shared by the tests that run rondu.exe under Wine; sourced, with
#   work  (the test's own folder, made afresh)  and  bin  (the x86_64 build)
# set. The first time through it lays out work/run (rondu.exe, config/,
# sound/) and runs the calling script again inside scripts/wine-session;
# from then on the helpers below drive the program.
[ -n "${work:-}" ] && [ -n "${bin:-}" ] || { echo "program-session.sh: work and bin unset" >&2; exit 2; }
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
