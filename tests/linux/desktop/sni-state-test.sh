#!/usr/bin/env bash
# The rondu binary under a StatusNotifierItem host, read through the item's
# own properties on the bus: with ShowState on, the hotkey turns the tooltip
# to "(muted)" and the icon's pixels to another (dimmed) image; the host
# ends and a new one (watcher and host) starts, as a restarted panel does,
# and the item registers with it again, still muted.
#   sni-state-test.sh PATH/TO/rondu     (inside scripts/desktop-session)
set -u
binary=$1
[ -n "${DISPLAY:-}" ] || { echo "needs a desktop session: run under scripts/desktop-session"; exit 77; }
command -v gtk-sni-tray-standalone >/dev/null || { echo "gtk-sni-tray-standalone is missing"; exit 1; }
export NO_AT_BRIDGE=1
if [ "${2:-}" != "--on-own-bus" ]; then exec dbus-run-session -- "$0" "$binary" --on-own-bus; fi

work=$(mktemp -d /tmp/rondu-sni-state.XXXXXX)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"; }
trap cleanup EXIT
mkdir -p "$work/sound/IncrediMail" "$work/config"
printf '[Typing]\nShowState=1\nLanguage=en\n' >"$work/config/sound.ini"
fail() { echo "FAIL: $*"; sed 's/^/  rondu: /' "$work/log" 2>/dev/null; exit 1; }
source "$(dirname "$0")/helpers.sh"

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
