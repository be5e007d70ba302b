#!/usr/bin/env bash
# The settings window's scheme list of the program under Wine: one
# highlight, the scheme in use whenever the list is drawn anew (at first,
# after an import, when the window shows again), moved with the keyboard;
# "删除方案" (Remove scheme) disabled for the scheme in use and a bundled one,
# enabled for one of the user's; a pack imported again over its scheme asks
# whether to replace it, and Yes replaces it.
#   scheme-list.sh WORK_DIR WINDOWS_BUILD_DIR
set -euo pipefail
work=$1 bin=$2
source "$(dirname "$0")/program-session.sh"
title="Rondu 设置"
remove="删除方案"

cp "$bin/rondu-scheme.exe" .
drv make-scheme sound/IncrediMail 440 || fail "no test scheme"
drv make-scheme sound/Typewriter 640 || fail "no test scheme"
drv make-scheme sound/Mine 840 || fail "no test scheme"
start_program

open_settings
drv highlighted 20 "$title" IncrediMail || fail "the list does not highlight the scheme in use"
drv enabled 10 "$title" "$remove" no || fail "Remove is not disabled for the scheme in use"
echo "ok: the list highlights the scheme in use, whose Remove is disabled"

# The list's order after IncrediMail is the system's: step down to each.
drv tab-to "$title" ListBox || fail "Tab did not reach the scheme list"
for step in 1 2; do
    drv press down
    if drv highlighted 5 "$title" Mine; then
        drv enabled 10 "$title" "$remove" yes || fail "Remove is not enabled for a scheme of the user's"
        mine=1
    elif drv highlighted 5 "$title" Typewriter; then
        drv enabled 10 "$title" "$remove" no || fail "Remove is not disabled for a bundled scheme"
        typewriter=1
    else
        fail "Down did not move the highlight to the next scheme"
    fi
done
[ -n "${mine:-}" ] && [ -n "${typewriter:-}" ] || fail "Down did not reach both schemes"
echo "ok: Down moves the highlight; Remove follows it (disabled for Typewriter, enabled for Mine)"

drv press escape
drv shown 20 "$title" no || fail "Esc did not hide the window"
open_settings
drv highlighted 20 "$title" IncrediMail || fail "shown again, the list does not highlight the scheme in use"
echo "ok: shown again, the list highlights the scheme in use"

if drops_reach_the_program "the list after an import, and an import over a scheme"; then
    # A pack dropped while Mine is highlighted becomes the scheme in use, and the highlighted one.
    pack="$work/packs/Drop Pack"
    mkdir -p "$pack"
    drv make-tone "$pack/a.wav" 700 || fail "no pack"
    printf '{"name": "Dropped", "key_define_type": "multi", "defines": {"30": "a.wav", "57": "a.wav"}}' \
        >"$pack/config.json"
    drv tab-to "$title" ListBox || fail "Tab did not reach the scheme list"
    drv press down
    drv drop "$title" "Z:${pack//\//\\}" || fail "the drop did not reach the window"
    until_true 60 in_section SoundScheme Last=sound/Dropped/ || fail "the dropped pack did not become the current scheme"
    drv highlighted 20 "$title" Dropped || fail "after the import, the list does not highlight the new scheme"
    echo "ok: an imported scheme is the one in use and the one highlighted"

    # The same pack again: the question, and Yes replaces the scheme.
    rm -f sound/Dropped/bell.wav
    drv drop "$title" "Z:${pack//\//\\}" || fail "the second drop did not reach the window"
    drv answer 60 "$title" yes "替换" || fail "no question whether to replace the scheme of that name"
    until_true 60 test -f sound/Dropped/bell.wav || fail "Yes did not replace the scheme"
    drv has-text 20 "$title" "已导入：Dropped" || fail "the message line does not say the scheme was imported"
    echo "ok: a pack imported over its scheme asks first, and Yes replaces it"
fi

close_program
echo "ok: Close ends the program"
