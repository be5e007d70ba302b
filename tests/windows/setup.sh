#!/usr/bin/env bash
# The per-user setup under Wine, as a user meets it: a silent install (/S)
# puts every file of the release folder into %LOCALAPPDATA%\Programs\Rondu,
# the shipped settings, a Start menu shortcut that starts rondu.exe in that
# folder, and an uninstaller registered for the user; rondu.exe runs from
# there. A reinstall keeps the user's changed settings and own scheme; the
# silent uninstall removes the program and keeps both, and with /KEEPNONE
# removes the whole folder.
#   setup.sh WORK_DIR WINDOWS_BUILD_DIR
set -euo pipefail
work=$1 bin=$2
source "$(dirname "$0")/program-session.sh"
# No menu entries of the setup's shortcuts in the real user's desktop.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"

setups=("$bin"/rondu-*-setup.exe)
setup=${setups[0]}
[ -f "$setup" ] || fail "no setup program in $bin (makensis missing? install nsis)"
release=$bin/release/rondu
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Rondu'

run_setup() { "$WINE" "$setup" /S >>"$work/setup.log" 2>&1 || fail "the setup ended with status $?"; }
registered() { "$WINE" reg query "$key" /v UninstallString >"$work/reg.txt" 2>&1; }
gone() { [ ! -e "$1" ]; }

run_setup
# %LOCALAPPDATA% is C:\users\<name>\AppData\Local for the prefix's user.
folders=("$WINEPREFIX"/drive_c/users/*/AppData/Local/Programs/Rondu)
inst=${folders[0]}
[ -d "$inst" ] || fail "nothing installed under %LOCALAPPDATA%\\Programs\\Rondu"
user=${inst#"$WINEPREFIX"/drive_c/users/}
user=${user%%/*}
win_inst="C:\\users\\$user\\AppData\\Local\\Programs\\Rondu"
echo "ok: installed in $win_inst"

# Every file of the release folder, and the uninstaller.
diff -r "$release" "$inst" -x uninstall.exe >"$work/diff.txt" 2>&1 ||
    fail "the installed folder differs from the release folder: $(cat "$work/diff.txt")"
[ -f "$inst/uninstall.exe" ] || fail "no uninstall.exe"
grep -qx 'Instant=1' <(tr -d '\r' <"$inst/config/sound.ini") || fail "the shipped settings are not installed"
registered && grep -qi 'uninstall.exe' "$work/reg.txt" || fail "no uninstaller under $key: $(cat "$work/reg.txt")"
echo "ok: the release folder's files, the shipped settings and the registered uninstaller"

programs="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
[ -f "$programs/Rondu.lnk" ] || fail "no Start menu shortcut in $programs"
drv shortcut "C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Rondu.lnk" \
    "$work/shortcut.txt" || fail "the Start menu shortcut could not be read"
{ read -r target; read -r folder; } <"$work/shortcut.txt"
echo "shortcut target: $target, working folder: $folder"
[ "${target,,}" = "${win_inst,,}\\rondu.exe" ] || fail "the shortcut starts $target"
[ "${folder,,}" = "${win_inst,,}" ] || fail "the shortcut's working folder is $folder"
echo "ok: the Start menu shortcut starts rondu.exe in its folder"

# As the shortcut starts it: the target, in the install folder.
cd "$inst"
start_program
close_program
echo "ok: rondu.exe runs from the install folder"

# The user's own things: changed settings and a scheme folder.
printf '[Typing]\r\nInstant=0\r\n[SoundScheme]\r\nLast=sound/My Keys/\r\n' >config/sound.ini
cp config/sound.ini "$work/changed.ini"
drv make-scheme "sound/My Keys" 700 || fail "no scheme of the user's"
cd "$work"
run_setup
cmp -s "$inst/config/sound.ini" "$work/changed.ini" || fail "the reinstall replaced the user's settings"
[ -f "$inst/sound/My Keys/letter.wav" ] && [ -f "$inst/rondu.exe" ] || fail "the reinstall lost files"
echo "ok: a reinstall keeps the user's settings"

uninstall() {
    "$WINE" "$win_inst\\uninstall.exe" /S "$@" >>"$work/uninstall.log" 2>&1 || fail "the uninstaller ended with status $?"
    # It runs on from a copy of itself, which removes the original and then
    # the emptied folders last.
    until_true 60 program_removed || fail "the uninstaller did not finish"
}
program_removed() {
    gone "$inst/uninstall.exe" || return 1
    for scheme in "$release"/sound/*/; do gone "$inst/sound/$(basename "$scheme")" || return 1; done
}
uninstall
while read -r file; do
    [ "$file" = config/sound.ini ] || [ ! -e "$inst/$file" ] || fail "the uninstall left $file"
done < <(cd "$release" && find . -type f | sed 's|^\./||')
gone "$programs/Rondu.lnk" || fail "the uninstall left the Start menu shortcut"
! registered || fail "the uninstall left $key"
cmp -s "$inst/config/sound.ini" "$work/changed.ini" || fail "the uninstall did not keep the user's settings"
[ -f "$inst/sound/My Keys/letter.wav" ] || fail "the uninstall did not keep the user's scheme"
echo "ok: the uninstall removes the program and keeps the user's settings and scheme"

run_setup
uninstall /KEEPNONE
until_true 30 gone "$inst" || fail "/KEEPNONE left $(cd "$inst" && find . | tr '\n' ' ')"
echo "ok: the uninstall with /KEEPNONE removes the whole folder"
