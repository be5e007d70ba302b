#!/usr/bin/env bash
# The rondu binary as a user starts it: without a display it says so and
# exits with 1; in the desktop session its icon docks in the tray, and Close
# in the icon's menu ends the process with 0 and takes the icon away.
#   program-test.sh PATH/TO/rondu     (inside scripts/desktop-session)
set -u
binary=$1
source "$(dirname "$0")/helpers.sh"
program_session program
mkdir -p "$work/sound/IncrediMail" "$work/config"
fail() { echo "FAIL: $*"; [ -f "$work/log" ] && sed 's/^/  rondu: /' "$work/log"; exit 1; }

out=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY "$binary" 2>&1)
rc=$?
[ "$rc" -eq 1 ] || fail "without a display the exit code is $rc, not 1"
for variable in DISPLAY WAYLAND_DISPLAY; do
    grep -q "\b$variable\b" <<<"$out" || fail "without a display the message does not name $variable: $out"
done

cd "$work"
"$binary" >"$work/log" 2>&1 &
pid=$!

within docked "$pid" || fail "the icon did not dock in the tray"

click_until "$icon" 8 8 3 menu_open "$pid" || fail "a right click on the icon opened no menu"
# The last entry is Close.
xdotool key --delay 150 Up Return
ended_with_0
icon_gone() { ! xwininfo -id "$icon" >/dev/null 2>&1; }
within icon_gone || fail "the icon stayed in the tray after Close"
echo "ok"
