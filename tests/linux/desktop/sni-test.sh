#!/usr/bin/env bash
# The rondu binary under a StatusNotifierItem host, on a bus of its own so
# the rest of the session keeps its XEmbed tray: the host shows the menu
# itself, a right click hides an open About window and opens that one menu,
# Close ends the program with 0 and the item leaves the host.
#   sni-test.sh PATH/TO/rondu     (inside scripts/desktop-session)
set -u
binary=$1
source "$(dirname "$0")/helpers.sh"
sni_session sni "$@"

start_sni_host "$work/host.log" || fail "the StatusNotifierItem host did not register: $(tail -3 "$work/host.log")"
pids+=("$host")

start_program
within item_registered || fail "the program registered no StatusNotifierItem"
bar=""
bar_shown() { bar=$(xdotool search --onlyvisible --pid "$host" 2>/dev/null | head -1); [ -n "$bar" ]; }
within bar_shown || fail "the host shows no bar"

# The host draws the icon a moment after the registration: click_until
# sends a click that came too early again.
about_shown() { xdotool search --onlyvisible --name "About Rondu" >/dev/null 2>&1; }
click_until "$bar" 12 12 1 about_shown || fail "a left click on the icon did not show the About window"

host_windows() { xdotool search --onlyvisible --pid "$host" 2>/dev/null | wc -l; }
menu_by_host() { [ "$(host_windows)" -ge 2 ]; }
click_until "$bar" 12 12 3 menu_by_host || fail "the host opened no menu on a right click"
about_hidden() { ! about_shown; }
within about_hidden || fail "the right click did not hide the About window"
# Only the host's menu: the program opens no popup of its own.
[ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -eq 0 ] || fail "a second menu opened"

xdotool key --delay 200 Up Return
ended_with_0 "Close in the host's menu"
within item_gone || fail "the item stayed with the host after Close"
echo "ok"
