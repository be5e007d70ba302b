#!/usr/bin/env bash
# The settings window's pickers under Wine:
#  - the quiet programs: the names offered in the field are those of the
#    programs with a window on the desktop (Wine's notepad, started here),
#    not rondu.exe itself nor Wine's own background processes (services.exe,
#    winedevice.exe, ...), sorted, each once; a name set in the field and
#    entered with Enter is added, one that no program offered has with a
#    note in the message line, one offered without;
#  - the output device: one chosen and missing shows by the name it had when
#    it was last there (DeviceName=), marked not connected.
#   pickers.sh WORK_DIR WINDOWS_BUILD_DIR
set -euo pipefail
work=$1 bin=$2
source "$(dirname "$0")/program-session.sh"
title="Rondu 设置"

drv make-scheme sound/IncrediMail 440 || fail "no test scheme"
printf '[Typing]\r\nDevice={0.0.0.00000000}.{unplugged}\r\nDeviceName=USB Headset\r\n' >config/sound.ini
"$WINE" notepad.exe >"$work/notepad.log" 2>&1 &
notepad=$!
drv foreground 30 notepad.exe || fail "notepad.exe has no window on the desktop"
start_program
drv tray 516 && drv wait-popup 20 || fail "the popup menu did not open"
drv menu-keys up up up enter || fail "the menu went away before the keys"
drv shown 20 "$title" yes || fail "the settings entry did not show the settings window"
drv has-text 10 "$title" "未连接：USB Headset" || fail "the missing device is not shown by its name, not connected"
echo "ok: the chosen device, missing, shows by its name, not connected"

# The second combo box: the output device's drop-down list comes first.
drv items "$title" 2 "$work/offered.txt" || fail "no field for the quiet programs"
tr -d '\r' <"$work/offered.txt" >"$work/offered"
echo "offered: $(tr '\n' ' ' <"$work/offered")"
grep -qx notepad.exe "$work/offered" || fail "notepad.exe, which has a window, is not offered"
for none in rondu.exe rondu_driver.exe services.exe winedevice.exe svchost.exe plugplay.exe rpcss.exe \
    explorer.exe conhost.exe start.exe; do
    ! grep -qix "$none" "$work/offered" || fail "$none is offered, though it has no program's window"
done
sort -f -c "$work/offered" || fail "the names offered are not in order"
[ "$(sort -fu "$work/offered" | wc -l)" = "$(wc -l <"$work/offered")" ] || fail "a name is offered twice"
echo "ok: the programs with a window are offered, rondu.exe and Wine's background processes are not"

quiet_in() { tr -d '\r' <config/sound.ini 2>/dev/null | sed -n 's/^QuietIn=//p'; }
# enter NAME: set in the field, which Tab reaches on the Quiet page (the
# third), and Enter pressed there.
drv page "$title" 2 || fail "the window has no Quiet page"
enter() {
    drv set-text "$title" ComboBox "$1" 2 || fail "the field took no text"
    drv tab-to "$title" ComboBox 2 || fail "Tab did not reach the field"
    drv press enter
}
enter notepd.exe
until_true 20 test "$(quiet_in)" = notepd.exe || fail "Enter did not add the name typed: QuietIn=$(quiet_in)"
drv has-text 10 "$title" "已添加，但现在没有这个名字的程序开着窗口：notepd.exe" ||
    fail "a name no program offered has was taken without a note"
echo "ok: Enter adds a misspelt name, with a note"
enter notepad.exe
until_true 20 test "$(quiet_in)" = "notepd.exe|notepad.exe" || fail "Enter did not add notepad.exe: QuietIn=$(quiet_in)"
! drv has-text 2 "$title" "已添加" || fail "a name offered was noted as if none had it"
echo "ok: Enter adds a name offered, without a note"

close_program
kill "$notepad" 2>/dev/null || true
