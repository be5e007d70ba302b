#!/usr/bin/env bash
# The program's tray icon under Wine, in the XEmbed tray: with
# ShowState on, the mute hotkey greys the icon the tray draws and its
# tooltip says so in the menu's language (Chinese); the icon deleted behind
# the program's back (as a shell that ended loses it) comes back, still
# greyed and muted, when the shell's TaskbarCreated message arrives.
#   tray-state.sh WORK_DIR WINDOWS_BUILD_DIR
set -euo pipefail
work=$1 bin=$2
source "$(dirname "$0")/program-session.sh"

tray_host() { xwininfo -root -children 2>/dev/null | grep -q '"panel"'; }
tray_host || { echo "skipped: no XEmbed tray host on this display"; exit 77; }
# The icon's X window (made by Wine's explorer) inside the tray host's
# panel, the one mapped there: a deleted icon's window may linger unmapped.
icon_window() {
    local id
    for id in $(xwininfo -root -tree 2>/dev/null | awk '/"panel"/{p=1} p && /"explorer.exe"/{print $1}'); do
        xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && { echo "$id"; return 0; }
    done
}
icon_docked() { [ -n "$(icon_window)" ]; }
icon_gone() { ! icon_docked; }
# How colourful the icon is as the tray draws it: its pixels' mean HSL
# saturation, 0 to 1.
saturation() { import -window "$(icon_window)" png:- 2>/dev/null | convert - -colorspace HSL -channel G -separate +channel -format '%[fx:mean]' info:; }
greyed() { awk -v now="$(saturation)" -v plain="$plain" 'BEGIN { exit !(now < plain / 2) }'; }
# The tooltip as the pointer resting on the icon shows it. A tray still
# laying out its icons may move ours from under the pointer: the pointer
# leaves and comes back, a few times at most.
tip_says() {
    local _
    for _ in 1 2 3; do
        xdotool mousemove 500 500 && sleep 0.3
        # Moving over it, as a hand does: a tooltip starts on motion inside.
        local icon
        icon=$(icon_window)
        xdotool mousemove --window "$icon" 4 4 sleep 0.1 mousemove --window "$icon" 8 8 sleep 0.1 \
            mousemove --window "$icon" 10 10
        drv tooltip 4 "$1" && { xdotool mousemove 500 500; return 0; }
    done
    xdotool mousemove 500 500
    return 1
}

drv make-scheme sound/IncrediMail 440 || fail "no test scheme"
printf '[Typing]\r\nShowState=1\r\n' >config/sound.ini
start_program
until_true 20 icon_docked || fail "the tray icon did not dock in the tray host"
drv icon 20 yes || fail "the shell does not know the program's icon"
plain=$(saturation)
awk -v s="$plain" 'BEGIN { exit !(s > 0.1) }' || fail "the icon as the tray draws it is grey already ($plain)"
tip_says "Rondu - Your Typing Fun" || fail "the tooltip is not the program's"
echo "ok: the icon in colour, the plain tooltip"

sleep 0.5  # the first tick reads the keyboard's start state
drv type ctrl+shift+f12 || fail "the driver could not type"
tip_says "Rondu - Your Typing Fun（已静音）" || fail "muted, the tooltip does not say so"
until_true 10 greyed || fail "muted, the tray still draws the icon in colour ($(saturation) against $plain)"
echo "ok: muted by the hotkey, the icon greyed and the tooltip says why"

drv drop-icon || fail "the icon could not be deleted from outside"
until_true 10 icon_gone || fail "the deleted icon stayed in the tray"
drv icon 5 no || fail "the shell still knows the deleted icon"
drv taskbar-created || fail "TaskbarCreated could not be sent"
until_true 20 icon_docked || fail "the icon did not come back after TaskbarCreated"
drv icon 10 yes || fail "the shell does not know the icon added again"
until_true 10 greyed || fail "the icon came back in colour though muted"
tip_says "Rondu - Your Typing Fun（已静音）" || fail "the icon came back without its muted tooltip"
echo "ok: TaskbarCreated adds the icon again as it stood"

close_program
echo "ok: Close ends the program"
