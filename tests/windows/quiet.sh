#!/usr/bin/env bash
# Where sounds are held back, with rondu.exe under Wine, heard on the
# session's null sink:
#  - with [Typing] QuietIn=notepad.exe|rondu_driver.exe, keys typed into the
#    driver's own window stay silent, while keys typed into the window of a
#    copy of the driver under another name (typist.exe) are heard; the
#    hotkey typed in a listed program still switches sounds off;
#  - with QuietCalls=1, keys are silent while the system records a program
#    as using the microphone (written here as Windows writes it) and heard
#    again once that program stops;
#  - the menu names the program in front (Wine's notepad) in its entry
#    "在 notepad.exe 中静音", which adds the name to QuietIn= and, chosen
#    again, takes it off.
#   quiet.sh WORK_DIR WINDOWS_BUILD_DIR TONE_TRACKER
set -euo pipefail
work=$1 bin=$2 tracker=$3 needs_sink=1
source "$(dirname "$0")/program-session.sh"

cp "$bin/rondu_driver.exe" "$work/typist.exe"
typist() { "$WINE" "$work/typist.exe" "$@" >>"$work/driver.log" 2>&1; }
caller='HKCU\Software\Microsoft\Windows\CurrentVersion\CapabilityAccessManager\ConsentStore\microphone\NonPackaged\C:#Program Files#Caller#caller.exe'
# The FILETIMEs a recording from 2023 on would leave: started, and stopped (0 while it records).
microphone_used() {
    "$WINE" reg add "$caller" /v LastUsedTimeStart /t REG_QWORD /d 133400000000000000 /f &&
        "$WINE" reg add "$caller" /v LastUsedTimeStop /t REG_QWORD /d "$1" /f
} >>"$work/reg.log" 2>&1

# letter 440 Hz, space 640, enter 840, backspace 1040, bell 1240.
drv make-scheme sound/IncrediMail 440 || fail "no test scheme"
printf '[Typing]\r\nQuietIn=notepad.exe|rondu_driver.exe\r\n' >config/sound.ini
start_recording
start_program
recording_started

typist type space || fail "typing failed"
drv type a f1 enter || fail "typing failed"
typist type a || fail "typing failed"
drv type ctrl+shift+f12 || fail "typing failed"
typist type space a || fail "typing failed"
close_program

printf '[Typing]\r\nQuietCalls=1\r\n' >config/sound.ini
microphone_used 0 || fail "reg add failed"
start_program
drv type a f1 || fail "typing failed"
microphone_used 133400000600000000 || fail "reg add failed"
drv type enter || fail "typing failed"
stop_recording
close_program

# The entry is the sixth from the end: 在 NAME 中静音, 通话时静音, 语言 (its submenu), 设置…, 关于, 关闭.
quiet_in() { tr -d '\r' <config/sound.ini | sed -n 's/^QuietIn=//p'; }
choose_quiet_here() {
    drv tray 516 && drv wait-popup 20 || fail "the popup menu did not open"
    drv menu-keys up up up up up up enter || fail "the menu went away before the keys"
}
"$WINE" notepad.exe >"$work/notepad.log" 2>&1 &
notepad=$!
drv foreground 30 notepad.exe || fail "notepad.exe is not named as the program in front"
start_program
choose_quiet_here
until_true 10 test "$(quiet_in)" = notepad.exe || fail "QuietIn is \"$(quiet_in)\", not notepad.exe"
echo "ok: the entry adds the program in front: QuietIn=$(quiet_in)"
choose_quiet_here
until_true 10 test -z "$(quiet_in)" || fail "QuietIn is \"$(quiet_in)\" after choosing the entry again"
echo "ok: chosen again, it takes it off"
close_program
kill "$notepad" 2>/dev/null || true

tones_heard "$tracker"
[[ $heard == "space letter enter " ]] ||
    fail "expected space and letter from typist.exe only, nothing after the hotkey, then enter after the microphone's use; heard: $heard"
echo "ok: nothing heard from the listed program, its keys heard elsewhere, the hotkey switched sounds off there"
echo "ok: nothing heard while another program used the microphone, heard again after"
