#!/usr/bin/env bash
# Quiet in a chosen program end to end, under a real window manager
# (openbox), which names the active window as it does on a desktop: the
# rondu binary in a folder whose scheme is pure tones, and two xmessage
# windows as the user's programs, "userprog" and "otherprog" (named by their
# WM_CLASS instance: xmessage sets no _NET_WM_PID). A right click on the
# tray icon leaves userprog in front, so the menu's entry names it; choosing
# it writes QuietIn=userprog, and keys typed while userprog is in front are
# silent, while otherprog is in front heard. Chosen again, the entry takes
# userprog off the list and its keys are heard again.
#   quiet-in-test.sh PATH/TO/rondu PATH/TO/rondu_tone_track
#                                            (inside scripts/desktop-session)
set -u
binary=$1 tracker=$2
source "$(dirname "$0")/work.sh"
needs_sound_session
command -v openbox >/dev/null || fail "openbox is missing (scripts/deps/e2e.txt)"
command -v xmessage >/dev/null || fail "xmessage is missing (scripts/deps/e2e.txt)"

make_scheme Keys 400
mkdir -p "$work/config"
printf '[SoundScheme]\r\nLast=sound/Keys/\r\n' >"$work/config/sound.ini"

wm="" programs=()
# The window manager's active window stays behind it: no later test should
# find one of these windows named active.
trap 'kill $wm "${programs[@]}" 2>/dev/null; xprop -root -remove _NET_ACTIVE_WINDOW 2>/dev/null; cleanup' EXIT
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
within managed || fail "openbox did not start: $(cat "$work/openbox.log")"

in_front() { xprop -id "$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')" WM_CLASS 2>/dev/null | grep -q "\"$1\""; }
# start_user_program NAME: an xmessage window of that instance name, which
# the window manager puts in front.
start_user_program() {
    xmessage -name "$1" "$1" >/dev/null 2>&1 &
    programs+=($!)
    within in_front "$1" || fail "$1 did not come to the front"
}
press() { local key; for key in "$@"; do xdotool key "$key"; sleep 0.4; done; }
# Disable, Scheme, Instant, Volume, Stereo, Start at login, Full screen,
# Mouse, then the entry that names the program in front.
choose_quiet_here() {
    click_until "$icon" 8 8 3 menu_open "$pid" || fail "a right click on the icon opened no menu"
    in_front userprog || fail "the right click on the tray icon took userprog's place in front"
    xdotool key --delay 200 Down Down Down Down Down Down Down Down Down Return
}
listed() { grep -q "^QuietIn=.*userprog" "$work/config/sound.ini"; }

start_recording
start_program
within docked "$pid" || fail "the icon did not dock in the tray"
wait_recording

start_user_program userprog
press a
choose_quiet_here
within listed || fail "choosing the entry did not write userprog to QuietIn: $(cat "$work/config/sound.ini")"
press a
start_user_program otherprog
press a
xdotool search --classname userprog windowactivate --sync >/dev/null 2>&1
within in_front userprog || fail "userprog did not come back to the front"
press a
choose_quiet_here
unlisted() { ! listed; }
within unlisted || fail "choosing the entry again left userprog in QuietIn: $(cat "$work/config/sound.ini")"
press a
heard
echo "heard: $got"
# Return in the menu is a key like any other: its sound may come before the
# choice or be held back after it.
[[ $got =~ ^Keys.letter\ (Keys.enter\ )?Keys.letter\ (Keys.enter\ )?Keys.letter$ ]] ||
    fail "expected a letter before the choice, one while otherprog was in front and one after userprog was taken off"
echo "ok"
