#!/usr/bin/env bash
# The About window under Wine: a left click on the icon shows it, with the
# hotkey in use (Hotkey=Ctrl+Alt+M) in its hotkey line and every control
# inside it; Esc closes it, and so does Enter.
#   about.sh WORK_DIR WINDOWS_BUILD_DIR
set -euo pipefail
work=$1 bin=$2
source "$(dirname "$0")/program-session.sh"
title="About Rondu"

printf '[Typing]\r\nHotkey=Ctrl+Alt+M\r\n' >config/sound.ini
start_program
open_about() {
    drv tray 513 || fail "no tray message"
    drv shown 20 "$title" yes || fail "a left click on the icon did not show About"
}
open_about
drv has-text 10 "$title" '"Ctrl Alt + M" To disable/enable' || fail "the hotkey line does not name Ctrl+Alt+M"
drv layout "$title" 10000 overlaps || fail "a control of About reaches out of it"
echo "ok: About names the hotkey in use, nothing cut at its edges"
drv press escape
drv shown 20 "$title" no || fail "Esc did not close About"
open_about
drv press enter
drv shown 20 "$title" no || fail "Enter did not close About"
echo "ok: Esc and Enter close About"
close_program
