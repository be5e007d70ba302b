#!/usr/bin/env bash
# The rondu binary on a Wayland session without X: a headless weston with no
# XWayland, and a StatusNotifierItem watcher and host (sni-host.py) on a bus
# of its own. The program runs on Qt's Wayland platform, says once that it
# cannot read the keyboard (no input devices here, and no X to fall back on),
# registers its icon, and Close in the icon's menu ends it with 0.
#   wayland-test.sh PATH/TO/rondu
set -u
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v weston >/dev/null || { echo "weston is missing"; exit 1; }
if [ "${2:-}" != "--on-own-bus" ]; then exec dbus-run-session -- "$0" "$binary" --on-own-bus; fi

work=$(mktemp -d /tmp/rondu-wayland.XXXXXX)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"; }
trap cleanup EXIT
mkdir -p "$work/sound/IncrediMail" "$work/config" "$work/run"
chmod 700 "$work/run"
fail() {
    echo "FAIL: $*"
    sed 's/^/  rondu: /' "$work/log" 2>/dev/null
    sed 's/^/  weston: /' "$work/weston.log" 2>/dev/null | tail -20
    sed 's/^/  host: /' "$work/host.log" 2>/dev/null
    exit 1
}
source "$here/helpers.sh"

# No X for anything started from here on, the program above all.
unset DISPLAY
export XDG_RUNTIME_DIR="$work/run" WAYLAND_DISPLAY=rondu-wayland-0
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 --no-config \
    >"$work/weston.log" 2>&1 &
pids+=($!)
compositor_up() { [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; }
within compositor_up || fail "weston did not start"

"$here/sni-host.py" serve >"$work/host.log" 2>&1 &
pids+=($!)
within host_ready || fail "the StatusNotifierItem host did not register"

start_program
within item_registered || fail "the program registered no StatusNotifierItem"
# On the compositor, through Qt's Wayland platform.
grep -q "platforms/libqwayland" "/proc/$pid/maps" || fail "the program did not load Qt's Wayland platform"

said=$(grep -c "cannot read the keyboard" "$work/log")
[ "$said" -eq 1 ] || fail "said $said times that it cannot read the keyboard, not once"
grep -q "no keyboard device in /dev/input can be opened, and no X display" "$work/log" ||
    fail "the keyboard message does not say why"
grep -q "usermod -aG input" "$work/log" || fail "the keyboard message does not say how to fix it"
! grep -q "only hears keys typed in X11 programs" "$work/log" || fail "it claims to hear X11 programs without X"
! grep -q "no notification area" "$work/log" || fail "the program saw no tray"

"$here/sni-host.py" click 关闭 || fail "the host could not choose Close in the item's menu"
ended_with_0 "Close in the item's menu"
within item_gone || fail "the item stayed with the host after Close"
echo "ok"
