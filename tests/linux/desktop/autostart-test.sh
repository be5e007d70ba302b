#!/usr/bin/env bash
# Start at login with the rondu binary: its menu entry writes an XDG
# autostart entry in the (temporary) config home; the entry, started as the
# session would start it, runs the program in the folder that holds its
# config/ and sound/; unchecking the entry there removes the file again.
#   autostart-test.sh PATH/TO/rondu     (inside scripts/desktop-session)
set -u
binary=$1
source "$(dirname "$0")/helpers.sh"
program_session autostart
mkdir -p "$work/run dir/sound/IncrediMail" "$work/run dir/config" "$work/config home"
export XDG_CONFIG_HOME="$work/config home"
entry="$XDG_CONFIG_HOME/autostart/rondu.desktop"
fail() { echo "FAIL: $*"; [ -f "$work/log" ] && sed 's/^/  rondu: /' "$work/log"; exit 1; }

# Disable, scheme, instant, volume, stereo, start at login.
toggle_autostart() {
    click_until "$icon" 8 8 3 menu_open "$pid" || fail "a right click on the icon opened no menu"
    xdotool key --delay 150 Down Down Down Down Down Down Return
}
close_program() {
    click_until "$icon" 8 8 3 menu_open "$pid" || fail "a right click on the icon opened no menu"
    xdotool key --delay 150 Up Return
    ended_with_0
}
value() { sed -n "s/^$1=//p" "$entry"; }

(cd "$work/run dir" && exec "$binary") >"$work/log" 2>&1 &
pid=$!
within docked "$pid" || fail "the icon did not dock in the tray"
toggle_autostart
exists() { [ -f "$entry" ]; }
within exists || fail "checking the entry wrote no $entry"
[ "$(value Path)" = "$work/run dir" ] || fail "the entry's Path is \"$(value Path)\", not the program's folder"
close_program

# As the session starts it: in Path, the Exec line as a shell reads its quoting.
exec_line=$(value Exec)
(cd "$(value Path)" && eval "exec $exec_line") >"$work/log" 2>&1 &
pid=$!
within docked "$pid" || fail "the program started from the entry ($exec_line) did not dock"
[ "$(readlink "/proc/$pid/cwd")" = "$work/run dir" ] || fail "started from the entry, it runs in $(readlink "/proc/$pid/cwd")"
toggle_autostart
gone() { [ ! -e "$entry" ]; }
within gone || fail "unchecking the entry left $entry"
[ -z "$(ls -A "$XDG_CONFIG_HOME/autostart")" ] || fail "unchecking left $(ls -A "$XDG_CONFIG_HOME/autostart")"
close_program
echo "ok"
