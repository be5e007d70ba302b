#!/usr/bin/env bash
# The program (either build) under Wine, from start to end, driven from outside:
# it starts in a runtime folder with two pure-tone schemes, its icon docks in
# the XEmbed tray (when a tray host runs), a left-button tray message opens
# the About window, a right-button one hides it and opens the popup menu,
# keys in the menu choose the second scheme (config/sound.ini is written),
# and Close ends the program and takes the icon away.
#   smoke.sh WORK_DIR WINDOWS_BUILD_DIR
set -euo pipefail
work=$1 bin=$2
source "$(dirname "$0")/program-session.sh"

# The icon's X window (made by Wine's explorer) inside the tray host's panel.
tray_host() { xwininfo -root -children 2>/dev/null | grep -q '"panel"'; }
icon_docked() { xwininfo -root -tree 2>/dev/null | awk '/"panel"/{p=1} p' | grep -q '"explorer.exe"'; }
icon_gone() { ! icon_docked; }

drv make-scheme sound/IncrediMail 440 && drv make-scheme sound/Retro 1500 || fail "no test schemes"
start_program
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

# Disable sounds, choose scheme > (IncrediMail, Retro), About, Close.
drv menu-keys down down right down enter || fail "the menu went away before the keys"
scheme_saved() { grep -q '^Last=sound/Retro/' config/sound.ini 2>/dev/null; }
until_true 20 scheme_saved || fail "choosing the second scheme did not write config/sound.ini"
echo "ok: choosing a scheme writes config/sound.ini:"
sed 's/^/    /' config/sound.ini

close_program
echo "ok: Close ends the program"
if tray_host; then
    until_true 20 icon_gone || fail "the tray icon stayed after the end"
    echo "ok: the tray icon is gone"
fi
