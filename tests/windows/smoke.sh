#!/usr/bin/env bash
# The x86_64 program under Wine, from start to end, driven from outside:
# it starts in a runtime folder with two pure-tone schemes, its icon docks in
# the XEmbed tray (when a tray host runs), a left-button tray message opens
# the About window, a right-button one hides it and opens the popup menu,
# keys in the menu choose the second scheme (config/sound.ini is written),
# and Close ends the program and takes the icon away.
#   smoke.sh WORK_DIR WINDOWS_BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$1 bin=$2
if [ -z "${WINE:-}" ]; then
    rm -rf "$work"
    mkdir -p "$work/run/config" "$work/run/sound"
    cp "$bin/rondu.exe" "$work/run/"
    exec "$here/../../scripts/wine-session" "$work/prefix" "$0" "$@"
fi

cd "$work/run"
drv() { "$WINE" "$bin/rondu_driver.exe" "$@" >>"$work/driver.log" 2>&1; }
fail() {
    echo "FAIL: $*"
    for log in "$work"/*.log; do echo "--- $log"; cat "$log"; done
    exit 1
}
# The icon's X window (made by Wine's explorer) inside the tray host's panel.
tray_host() { xwininfo -root -children 2>/dev/null | grep -q '"panel"'; }
icon_docked() { xwininfo -root -tree 2>/dev/null | awk '/"panel"/{p=1} p' | grep -q '"explorer.exe"'; }
icon_gone() { ! icon_docked; }
# Ended, or ended and not yet reaped.
program_ended() { local state; state=$(ps -o stat= -p "$program" 2>/dev/null) || return 0; [[ $state == Z* ]]; }
until_true() {  # SECONDS COMMAND...: polls the command until it succeeds
    local deadline=$((SECONDS + $1)); shift
    until "$@"; do [ $SECONDS -lt $deadline ] || return 1; sleep 0.2; done
}

drv make-scheme sound/IncrediMail 440 && drv make-scheme sound/Retro 1500 || fail "no test schemes"
"$WINE" rondu.exe >"$work/rondu.log" 2>&1 &
program=$!

drv wait-window 60 || fail "the hidden main window did not appear"
echo "ok: the hidden main window exists"
if tray_host; then
    until_true 20 icon_docked || fail "the tray icon did not dock in the tray host"
    echo "ok: the tray icon is docked in the tray host"
else
    echo "note: no XEmbed tray host on this display, the icon is not checked"
fi

drv tray 513 && drv shown 20 "About Rondu" yes || fail "left button on the icon did not show the About window"
echo "ok: left button shows About"
drv tray 516 && drv shown 20 "About Rondu" no || fail "right button did not hide the About window"
drv wait-popup 20 || fail "right button did not open the popup menu"
echo "ok: right button hides About and opens the menu"

# Disable sounds, choose scheme, About, separator, Close: the second scheme.
drv menu-keys down down right down enter || fail "the menu went away before the keys"
scheme_saved() { grep -q '^Last=sound/Retro/' config/sound.ini 2>/dev/null; }
until_true 20 scheme_saved || fail "choosing the second scheme did not write config/sound.ini"
echo "ok: choosing a scheme writes config/sound.ini:"
sed 's/^/    /' config/sound.ini

drv tray 516 && drv wait-popup 20 || fail "the popup menu did not open again"
drv menu-keys up enter || fail "the menu went away before the keys"
drv wait-gone 20 || fail "Close did not end the program"
until_true 20 program_ended || fail "the process did not end"
wait "$program" || fail "the program exited with status $?"
echo "ok: Close ends the program"
if tray_host; then
    until_true 20 icon_gone || fail "the tray icon stayed after the end"
    echo "ok: the tray icon is gone"
fi
