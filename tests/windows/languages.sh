#!/usr/bin/env bash
# Every language under Wine at 96 dpi, each started from Language= in
# config/sound.ini: the About window's labels lie whole inside it, the popup
# menu is at most 480 px wide, and on every page of the settings window each
# label, check box, button, tab and drop-down item shows its caption whole in
# its control's font, the window at most 640 px tall and 1366 wide, its
# controls inside it and clear of each other. Arabic is chosen in the open
# window's drop-down instead: the window turns right to left, laid out as
# well, and back again for English. With SHOTS set, pictures of the settings
# window's pages in Japanese and Arabic and of About in Arabic are left as
# SHOTS/win-LANGUAGE-PAGE.png.
#   languages.sh WORK_DIR WINDOWS_BUILD_DIR
set -euo pipefail
work=$1 bin=$2
source "$(dirname "$0")/program-session.sh"
languages=(en $(grep -v '^#' "$(dirname "$0")/../../po/LINGUAS"))
[ "${languages[-1]}" = ar ] || fail "the list of languages no longer ends with Arabic, chosen here in the window"
panel=class:RonduPanel about=class:RonduForm
pages=(schemes sound quiet general)

drv make-scheme sound/IncrediMail 440 || fail "no test scheme"
shot() { [ -z "${SHOTS:-}" ] || { sleep 1 && import -window root "$SHOTS/win-$1.png"; } || fail "no picture"; }
# fits KIND LANGUAGE [MOST]: the driver's measure, its problems shown.
fits() {
    local problems=$work/fits.txt
    if "$WINE" "$bin/rondu_driver.exe" fits 20 "$@" >>"$work/driver.log" 2>"$problems"; then
        # What it had to leave out (the tabs under the emulated 32-bit Wine).
        tr -d '\r' <"$problems"
        return 0
    fi
    fail "$(tr -d '\r' <"$problems")"
}
check_about() {
    drv tray 513 || fail "no tray message"
    fits about "$1"
    if [ "$1" = ar ]; then
        drv mirrored 10 "$about" yes || fail "About (ar) is not mirrored"
        shot ar-about
    fi
    drv press escape
    drv shown 20 "$about" no || fail "Esc did not close About ($1)"
}
# The menu measured, then its settings entry (before About and Close).
check_menu() {
    drv tray 516 && drv wait-popup 20 || fail "the popup menu did not open ($1)"
    fits menu "$1" 480
    [ "$1" != ar ] || shot ar-menu
    drv menu-keys up up up enter || fail "the menu went away before the keys"
}
check_settings() {
    fits settings "$1" 640
    if [ "$1" = ja ] || [ "$1" = ar ]; then
        for page in 0 1 2 3; do drv page "$panel" "$page" && shot "$1-${pages[$page]}"; done
        drv page "$panel" 0
    fi
}

for lang in "${languages[@]:0:${#languages[@]}-1}"; do
    printf '[Typing]\r\nLanguage=%s\r\n' "$lang" >config/sound.ini
    start_program
    check_about "$lang"
    check_menu "$lang"
    check_settings "$lang"
    drv mirrored 1 "$panel" no || fail "the settings window ($lang) is mirrored"
    [ "$lang" = "${languages[-2]}" ] || close_program
    echo "ok: $lang: About, the menu and every page of the settings window show their captions whole"
done

drv pick "$panel" "العربية" || fail "no العربية in the settings window's drop-down lists"
drv mirrored 20 "$panel" yes || fail "choosing العربية did not mirror the settings window"
fits settings ar 640
close_program
until_true 10 in_section Typing Language=ar || fail "choosing العربية did not keep Language=ar"
# Windows draws Arabic in Tahoma, which has its letters, and falls back to
# another font for a face without them (the tagline's MS PGothic). Wine has
# no Tahoma of its own here and shapes Arabic only in the font chosen, never
# in one linked behind it: both faces are DejaVu Sans, which has the letters.
for face in Tahoma "MS PGothic"; do
    "$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d "DejaVu Sans" /f \
        >>"$work/driver.log" 2>&1 || fail "could not replace $face"
done
start_program
check_about ar
check_menu ar
check_settings ar
drv mirrored 1 "$panel" yes || fail "the settings window (ar) is not mirrored"
drv pick "$panel" "English" || fail "no English in the settings window's drop-down lists"
drv mirrored 20 "$panel" no || fail "choosing English did not turn the settings window back"
fits settings en 640
close_program
echo "ok: ar: chosen in the window, it turns right to left; About and the menu mirrored, every caption whole; English turns it back"
