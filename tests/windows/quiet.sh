#!/usr/bin/env bash
# Where sounds are held back, with rondu.exe under Wine, heard on the
# session's null sink:
#  - with [Typing] QuietIn=notepad.exe|rondu_driver.exe, keys typed into the
#    driver's own window stay silent, while keys typed into the window of a
#    copy of the driver under another name (typist.exe) are heard; the
#    hotkey typed in a listed program still switches sounds off;
#  - with QuietCalls=1, keys are silent while the system records a program
#    as using the microphone (written here as Windows writes it) and heard
#    again once that program stops.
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

tones_heard "$tracker"
[[ $heard == "space letter enter " ]] ||
    fail "expected space and letter from typist.exe only, nothing after the hotkey, then enter after the microphone's use; heard: $heard"
echo "ok: nothing heard from the listed program, its keys heard elsewhere, the hotkey switched sounds off there"
echo "ok: nothing heard while another program used the microphone, heard again after"
