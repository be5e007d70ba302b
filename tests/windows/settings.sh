#!/usr/bin/env bash
# The settings window of the program under Wine, driven from outside:
# the tray menu's entry opens it; a check box flipped in it, a program typed
# and added, the volume and the variation moved with the keyboard, an output
# device chosen from its drop-down list with the arrow keys, a combination
# pressed in its hotkey field (reached with Tab) and a plain key refused
# there reach config/sound.ini at once or the message line; Esc hides it and
# the entry shows it again; a pack folder (with a space in its name) dropped
# on it is imported by rondu-scheme.exe beside rondu.exe and becomes the
# current scheme. A picture of the window, with Stereo on and the refusal in
# its message line, is left as WORK_DIR/settings.png.
#   settings.sh WORK_DIR WINDOWS_BUILD_DIR
set -euo pipefail
work=$1 bin=$2
source "$(dirname "$0")/program-session.sh"
title="Rondu 设置"

cp "$bin/rondu-scheme.exe" .
drv make-scheme sound/IncrediMail 440 || fail "no test scheme"
start_program

open_settings
echo "ok: the menu's entry shows the settings window"

drv click "$title" "立体声" || fail "no Stereo check box in the window"
until_true 20 in_section Typing Stereo=1 || fail "the Stereo check box did not write Stereo=1"
echo "ok: the Stereo check box writes Stereo=1 under [Typing]"

# The second combo box: the output device's drop-down list comes first.
drv set-text "$title" ComboBox notepad.exe 2 && drv click "$title" "添加" || fail "no field and Add button for programs"
until_true 20 in_section Typing QuietIn=notepad.exe || fail "Add did not write the program typed"
echo "ok: a program typed and added writes QuietIn"

drv page "$title" 1 || fail "no second page (Sound) in the window"
drv tab-to "$title" msctls_trackbar32 || fail "Tab did not reach the volume"
drv press left
until_true 20 in_section Typing Volume=99 || fail "Left on the volume did not write Volume=99"
echo "ok: the volume, reached with Tab, moves with the arrow keys"

drv tab-to "$title" msctls_trackbar32 2 || fail "Tab did not reach the variation"
drv press right right
until_true 20 in_section Typing Vary=2 || fail "Right twice on the variation did not write Vary=2"
echo "ok: the variation, from 0, moves with the arrow keys"

# The devices as the system lists them to another program (id, tab,
# description), in an order of its own: the drop-down list's first entry is
# the system's default, a device follows it.
drv devices "$work/devices.txt" || fail "the driver could not list the output devices"
[ -s "$work/devices.txt" ] || fail "Wine lists no output device"
device_written() { tr -d '\r' <config/sound.ini | sed -n 's/^Device=\(..*\)$/\1/p'; }
drv has-text 10 "$title" "系统默认" || fail "the device list does not show the system's default as chosen"
drv tab-to "$title" ComboBox 1 || fail "Tab did not reach the output device"
drv press down
until_true 20 test -n "$(device_written)" || fail "Down on the device list wrote no Device="
description=$(awk -F '\t' -v id="$(device_written)" '$1 == id { print $2 }' "$work/devices.txt")
[ -n "$description" ] || fail "Device=$(device_written) is none of the devices listed"
drv has-text 10 "$title" "$description" || fail "the device list does not show $description"
# One step back is the default again: Down went one entry, not more.
drv press up
until_true 20 in_section Typing Device= || fail "Up back to the system's default did not write an empty Device="
echo "ok: the output device, reached with Tab, is chosen with the arrow keys ($description)"

drv page "$title" 3 || fail "no fourth page (General) in the window"
drv tab-to "$title" Edit || fail "Tab did not reach the hotkey field"
drv press m
drv has-text 10 "$title" "热键需要" || fail "a key without Ctrl, Shift or Alt was not refused in the message line"
import -window root "$work/settings.png" || fail "no picture of the window"
drv press ctrl+alt+m
until_true 20 in_section Typing Hotkey=Ctrl+Alt+M || fail "Ctrl+Alt+M in the hotkey field did not write the hotkey"
echo "ok: the hotkey field, reached with Tab, refuses M and takes Ctrl+Alt+M"

drv press escape
drv shown 20 "$title" no || fail "Esc did not hide the window"
open_settings
echo "ok: Esc hides the window, the entry shows it again"

# The scheme tool reports its progress (--progress) from its next version on.
"$WINE" rondu-scheme.exe --help >"$work/usage.txt" 2>&1 || true
if grep -q -- --progress "$work/usage.txt" && drops_reach_the_program "a pack dropped on the window"; then
    # A Mechvibes pack: one tone for every key, named in its config.json.
    pack="$work/packs/Drop Pack"
    mkdir -p "$pack"
    drv make-tone "$pack/a.wav" 700 || fail "no pack"
    printf '{"name": "Dropped", "key_define_type": "multi", "defines": {"30": "a.wav", "57": "a.wav"}}' \
        >"$pack/config.json"
    drv drop "$title" "Z:${pack//\//\\}" || fail "the drop did not reach the window"
    until_true 60 in_section SoundScheme Last=sound/Dropped/ ||
        fail "the dropped pack did not become the current scheme"
    for file in letter space enter backspace; do
        [ -f "sound/Dropped/$file.wav" ] || fail "the import made no sound/Dropped/$file.wav"
    done
    drv has-text 10 "$title" "Dropped" || fail "the message line does not name the imported scheme"
    echo "ok: a pack dropped on the window is imported and chosen"
elif ! grep -q -- --progress "$work/usage.txt"; then
    echo "skipped until --progress: this rondu-scheme.exe has no --progress, the drop import is not checked"
fi

close_program
echo "ok: Close ends the program with the settings window open"
