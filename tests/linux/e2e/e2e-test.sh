#!/usr/bin/env bash
# The rondu binary end to end, as a user meets it: in a folder with two
# schemes whose five sounds are pure tones of their own pitches, the scheme
# named in config/sound.ini plays from the start; typed keys are heard on the
# session's null sink as their own sounds (Left, Ctrl and Alt as none);
# Ctrl+Shift+F12 rings the bell and mutes, again unmutes without a sound;
# choosing the other scheme in the icon's menu writes config/sound.ini and
# the next key sounds in it; Close ends the program with 0 and the icon goes.
# With --sni the menu part runs under a StatusNotifierItem host, on a bus of
# its own so the rest of the session keeps its XEmbed tray.
#   e2e-test.sh PATH/TO/rondu PATH/TO/rondu_tone_track [--sni]
#                                            (inside scripts/desktop-session)
set -u
binary=$1 tracker=$2 mode=${3:-xembed}
skip() { echo "skipped: $*"; exit 77; }
[ -n "${DISPLAY:-}" ] || skip "needs a desktop session: run under scripts/desktop-session"
[ -n "${RONDU_SINK_MONITOR:-}" ] || skip "no PulseAudio null sink: run under scripts/desktop-session"
command -v sox >/dev/null || { echo "FAIL: sox is missing (scripts/deps/e2e.txt)"; exit 1; }
if [ "$mode" = --sni ]; then
    command -v gtk-sni-tray-standalone >/dev/null || { echo "FAIL: gtk-sni-tray-standalone is missing"; exit 1; }
    # No accessibility bus: the host would start one on the private bus.
    export NO_AT_BRIDGE=1
    exec dbus-run-session -- "$0" "$binary" "$tracker" --sni-on-own-bus
fi

source "$(dirname "$0")/work.sh"

# Alpha's five sounds at 400..1200 Hz, Beta's at 1500..2300 Hz: 200 Hz apart,
# far wider than the tracker's 20 ms windows can blur.
make_scheme Alpha 400
make_scheme Beta 1500
mkdir -p "$work/config"
# Not the built-in default: sounds at all show the file was read at start.
printf '[SoundScheme]\r\nLast=sound/Alpha/\r\n' >"$work/config/sound.ini"

# One key at a time, far enough apart that each sound stands alone.
press() { local key; for key in "$@"; do xdotool key "$key"; sleep 0.4; done; }
# The hotkey is read from the keys held down at a poll: held as a hand holds
# it, for several of the program's 100 ms ticks, not tapped.
hotkey() {
    xdotool keydown ctrl+shift+F12
    sleep 0.5
    xdotool keyup ctrl+shift+F12
    sleep 0.4
}
names_scheme() { grep -q "^Last=sound/$1/" "$work/config/sound.ini"; }

# The menu part, the same whichever draws the menu (open_menu, per tray):
# Beta chosen from the scheme list is written to config/sound.ini and plays
# the next key. BEFORE: the sounds heard until the menu opens, in order.
choose_beta() {
    local before=$1
    open_menu
    # Disable, Scheme; in the scheme list the built-in default, Alpha, Beta.
    xdotool key --delay 200 Down Down Right Down Down Return
    within names_scheme Beta || fail "choosing Beta in the menu did not write it to config/sound.ini: $(cat config/sound.ini)"
    press a
    heard
    echo "heard: $got"
    # Return in the menu is a key like any other: its enter sound may come
    # in either scheme, as the choice and the key's poll fall.
    [[ $got =~ ^$before\ ((Alpha|Beta).enter\ )?Beta.letter$ ]] ||
        fail "expected $before, then Beta's letter after the choice"
}
close_by_menu() {
    open_menu
    # The last entry is Close.
    xdotool key --delay 200 Up Return
    ended_with_0
}

cd "$work"
if [ "$mode" = xembed ]; then
    start_recording
    "$binary" >"$work/log" 2>&1 &
    pid=$!
    within docked "$pid" || fail "the icon did not dock in the tray"
    wait_recording

    press a space Return BackSpace F1 Left ctrl alt
    hotkey
    press a
    hotkey
    press a
    open_menu() { click_until "$icon" 8 8 3 menu_open "$pid" || fail "a right click on the icon opened no menu"; }
    # F1's bell, the hotkey's bell, then nothing while muted nor on unmuting.
    choose_beta "Alpha.letter Alpha.space Alpha.enter Alpha.backspace Alpha.bell Alpha.bell Alpha.letter"
    close_by_menu
    icon_gone() { ! xwininfo -id "$icon" >/dev/null 2>&1; }
    within icon_gone || fail "the icon stayed in the tray after Close"
    echo "ok"
    exit 0
fi

# Under a StatusNotifierItem host: the host draws the menu.
start_sni_host "$work/host.log" || fail "the StatusNotifierItem host did not register: $(tail -3 "$work/host.log")"

start_recording
"$binary" >"$work/log" 2>&1 &
pid=$!
within item_registered || fail "the program registered no StatusNotifierItem"
bar=""
bar_shown() { bar=$(windows_of "$host" | head -1); [ -n "$bar" ]; }
within bar_shown || fail "the host shows no bar"
wait_recording

press a
host_menu() { [ "$(windows_of "$host" | wc -l)" -ge 2 ]; }
# The host draws the icon a moment after the registration: click_until
# sends a click that came too early again.
open_menu() { click_until "$bar" 12 12 3 host_menu || fail "the host opened no menu on a right click"; }
choose_beta "Alpha.letter"
close_by_menu
within item_gone || fail "the item stayed with the host after Close"
echo "ok"
