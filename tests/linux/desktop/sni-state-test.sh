#!/usr/bin/env bash
# The rondu binary under a StatusNotifierItem host, read through the item's
# own properties on the bus: with ShowState on, the hotkey turns the tooltip
# to "(muted)" and the icon's pixels to another (dimmed) image; the host
# ends and a new one (watcher and host) starts, as a restarted panel does,
# and the item registers with it again, still muted.
#   sni-state-test.sh PATH/TO/rondu     (inside scripts/desktop-session)
set -u
binary=$1
source "$(dirname "$0")/helpers.sh"
sni_session sni-state "$@"
printf '[Typing]\nShowState=1\nLanguage=en\n' >"$work/config/sound.ini"

# The item's property NAME, as the host reads it (the reply's header left out).
item() { watcher RegisteredStatusNotifierItems | grep -o '"[^"]*"' | head -1 | tr -d '"'; }
property() {
    dbus-send --session --print-reply --dest="$(item)" /StatusNotifierItem \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierItem "string:$1" 2>/dev/null | tail -n +2
}
tip_is() { property ToolTip | grep -qF "string \"$1\""; }
pixels() { property IconPixmap | md5sum; }

start_sni_host "$work/host.log" || fail "the StatusNotifierItem host did not register: $(tail -3 "$work/host.log")"
first_host=$host
pids+=("$host")
start_program
within item_registered || fail "the program registered no StatusNotifierItem"
within tip_is "Rondu - Your Typing Fun" || fail "the tooltip is not the program's: $(property ToolTip)"
plain=$(pixels)

sleep 0.5  # the first tick reads the keyboard's start state
# Held a while, as a hand does: the poll reads the modifiers at its tick.
xdotool keydown ctrl+shift+F12 sleep 0.4 keyup ctrl+shift+F12
within tip_is "Rondu - Your Typing Fun (muted)" || fail "after the hotkey the tooltip says: $(property ToolTip)"
[ "$(pixels)" != "$plain" ] || fail "the icon's image did not change while muted"
muted=$(pixels)

kill "$first_host"
wait "$first_host" 2>/dev/null
start_sni_host "$work/host.log" || fail "the second host did not register"
pids+=("$host")
within item_registered || fail "the icon did not register with the new host's watcher"
within tip_is "Rondu - Your Typing Fun (muted)" || fail "with the new host the tooltip says: $(property ToolTip)"
[ "$(pixels)" = "$muted" ] || fail "with the new host the icon is not the dimmed one"
echo "ok"
