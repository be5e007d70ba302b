#!/usr/bin/env bash
# The settings window's layout under Wine at 96 dpi, in Chinese and then in
# English: on every page (tab) the window is at most 640 px tall and every
# control shown lies inside it, clear of the others; the levels show their
# unit ("100 %"), Import its ellipsis (U+2026); a message in the status line
# moves no control; Alt with a tab's access key turns to its page; at 144
# dpi the window is at most 960 px tall (640 in proportion), laid out as well. With
# SHOTS set, a picture of each page in each language is left as
# SHOTS/win-LANGUAGE-PAGE.png.
#   settings-layout.sh WORK_DIR WINDOWS_BUILD_DIR
set -euo pipefail
work=$1 bin=$2
source "$(dirname "$0")/program-session.sh"

drv make-scheme sound/IncrediMail 440 || fail "no test scheme"
start_program
title="Rondu 设置"
open_settings

# checked TITLE IMPORT LANGUAGE
checked() {
    drv shown 20 "$1" yes || fail "the settings window ($1) did not show"
    drv layout "$1" 640 || fail "the window ($3) is too tall, or a control reaches out of it or overlaps another"
    drv has-text 10 "$1" "100 %" || fail "the volume ($3) shows no unit"
    drv has-text 10 "$1" "$2" || fail "no $2 ($3) with its ellipsis"
    if [ -n "${SHOTS:-}" ]; then
        for page in 0 1 2 3; do
            drv page "$1" "$page" && sleep 1 && import -window root "$SHOTS/win-$3-$page.png" || fail "no picture"
        done
        drv page "$1" 0
    fi
    echo "ok: the window ($3) fits, nothing reaches out or overlaps, units and the ellipsis shown"
}
checked "$title" "导入…" chinese

drv page "$title" 3 && drv tab-to "$title" Edit || fail "Tab did not reach the hotkey field"
drv places "$title" "$work/before.txt" || fail "the driver could not read the window"
drv press m
drv has-text 10 "$title" "热键需要" || fail "a plain key in the hotkey field gave no message"
drv places "$title" "$work/after.txt" || fail "the driver could not read the window"
diff "$work/before.txt" "$work/after.txt" || fail "a message in the status line moved controls"
echo "ok: a message in the status line moves nothing"

# The Sound page's access key: O (S is the Schemes page's), from the button
# after the hotkey field, which would take Alt+O as a combination.
drv press tab alt+o
trackbar_shown() { drv places "$title" "$work/places.txt" && tr -d '\r' <"$work/places.txt" | grep -q '^msctls_trackbar32 .* 1$'; }
until_true 10 trackbar_shown || fail "Alt+O did not turn to the Sound page"
echo "ok: Alt with a tab's access key turns to its page"
# A label's key reaches its control; a check box's flips it, the one on this
# page and not the one of the same key on another (开机启动(T) on General).
drv press alt+v
drv focused 10 "$title" msctls_trackbar32 || fail "Alt+V did not reach the volume"
drv press alt+t
until_true 10 in_section Typing Stereo=1 || fail "Alt+T did not turn Stereo on"
[ -z "$(ls "$WINEPREFIX/drive_c/users/"*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs/Startup/ 2>/dev/null)" ] ||
    fail "Alt+T reached the hidden Start at login too"
echo "ok: Alt with a control's access key reaches it on the page shown"

drv pick "$title" "English" || fail "no English in the language's drop-down list"
checked "Rondu Settings" "Import…" english
close_program

"$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >>"$work/driver.log" 2>&1 ||
    fail "could not set 144 dpi"
"$WINESERVER" -w
start_program
title="Rondu Settings"
open_settings
drv layout "$title" 960 || fail "at 144 dpi the window is too tall, or a control reaches out or overlaps another"
echo "ok: at 144 dpi the window fits in proportion"
close_program
