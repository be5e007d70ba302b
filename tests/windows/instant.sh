#!/usr/bin/env bash
# Instant response under Wine, driven from outside: the popup menu's entry
# after the scheme submenu turns it on and writes [Typing] Instant=1 to
# config/sound.ini; a restart reads it back, so that keys typed then (raw
# keyboard input on the hidden window) are heard, and the entry turns it
# off again, writing Instant=0.
#   instant.sh WORK_DIR WINDOWS_BUILD_DIR TONE_TRACKER
set -euo pipefail
work=$1 bin=$2 tracker=$3 needs_sink=1
source "$(dirname "$0")/program-session.sh"

# Disable, scheme, instant response: the third entry from the top.
choose_instant() {
    drv tray 516 && drv wait-popup 20 || fail "the popup menu did not open"
    drv menu-keys down down down enter || fail "the menu went away before the keys"
}
setting_is() { tr -d '\r' <config/sound.ini 2>/dev/null | grep -qx "Instant=$1"; }

drv make-scheme sound/IncrediMail 440 || fail "no test scheme"
start_program
choose_instant
until_true 20 setting_is 1 || fail "the entry did not write Instant=1"
tr -d '\r' <config/sound.ini | grep -qx '\[Typing\]' || fail "Instant=1 is not under [Typing]"
echo "ok: the entry writes config/sound.ini:"
sed 's/^/    /' config/sound.ini
close_program

start_recording
start_program
recording_started
drv type a space f1 || fail "typing failed"
stop_recording
# The entry flips what the program holds: Instant=0 now shows that the start
# read Instant=1.
choose_instant
until_true 20 setting_is 0 || fail "after a restart the entry did not turn instant response off"
echo "ok: the restart read the setting; the entry turns it off again"
close_program

tones_heard "$tracker"
[[ $heard == "letter space bell " ]] || fail "expected letter, space, bell; heard: $heard"
echo "ok: with instant response on, typed keys are heard: letter, space, bell"
