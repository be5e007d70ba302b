#!/usr/bin/env bash
# Checks what the release zip carries besides the programs: the README
# (CRLF and a UTF-8 byte order mark, for Notepad; naming every menu entry's
# caption), the licence, the notice of every library in packaging/notices/,
# the shipped settings, and the bundled schemes' mouse sounds. Given Wine
# (scripts/wine-session, for the build this machine runs), the settings
# window's import is run as the program starts it: rondu-scheme.exe from
# beside rondu.exe in the unpacked folder.
#   check-zip.sh ZIP SOURCE_DIR [WINE_SESSION]
set -euo pipefail
zip=$(realpath "$1") source=$(realpath "$2") wine_session=${3:-}
work=$(mktemp -d /tmp/rondu-zip.XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

[ -f "$zip" ] || { echo "FAIL: $zip was not built"; exit 1; }
(cd "$work" && cmake -E tar xf "$zip")
root=$work/rondu
for file in rondu.exe rondu-scheme.exe README.txt LICENSE.txt config/sound.ini; do
    [ -f "$root/$file" ] || fail "the zip has no rondu/$file"
done
ls "$root"/sound/*/letter.wav >/dev/null 2>&1 || fail "the zip has no scheme under rondu/sound"
# The bundled schemes click with the mouse too.
for scheme in "$root"/sound/*/; do
    for sound in mouse mouse-up; do
        [ -f "$scheme$sound.wav" ] || fail "the zip's scheme $(basename "$scheme") has no $sound.wav"
    done
done

# Notepad before Windows 10 shows a file with bare line feeds as one line.
for text in README.txt LICENSE.txt; do
    [ -f "$root/$text" ] || continue
    lines=$(wc -l <"$root/$text")
    crlf=$(grep -c $'\r$' "$root/$text" || true)
    [ "$lines" -gt 0 ] && [ "$lines" -eq "$crlf" ] || fail "$text: $crlf of $lines lines end in CRLF"
done
cmp -s <(tr -d '\r' <"$root/LICENSE.txt") "$source/LICENSE" || fail "LICENSE.txt is not the repository's LICENSE"
# Notepad before Windows 10 reads UTF-8 without a byte order mark as the
# local code page, and the menu's captions would come out garbled.
[ "$(head -c 3 "$root/README.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "README.txt has no UTF-8 byte order mark"

# Every caption the menu shows is explained in the README.
# The menu's texts are po/zh.po's menu.* entries; those with a name put in
# (%s) are explained by their words around it.
captions=$(awk '/^msgctxt "menu\./ { menu = 1; next } /^msgctxt/ { menu = 0 }
    menu && /^msgstr "/ { sub(/^msgstr "/, ""); sub(/"$/, ""); n = split($0, parts, /%s/)
        for (i = 1; i <= n; i++) { gsub(/^ +| +$/, "", parts[i]); if (parts[i] != "") print parts[i] } }' "$source/po/zh.po")
[ "$(wc -l <<<"$captions")" -ge 14 ] || fail "found only these captions in po/zh.po: $captions"
while read -r caption; do
    grep -qF "$caption" "$root/README.txt" || fail "README.txt does not explain the menu entry $caption"
done <<<"$captions"

# The licences folder is packaging/notices/*.txt, no more and no less.
expected=$(cd "$source/packaging/notices" && ls -- *.txt | tr "\n" " ")
shipped=$(cd "$root/licenses" 2>/dev/null && ls | tr "\n" " ") || shipped=""
[ "$expected" = "$shipped" ] || fail "licenses/ holds [$shipped], packaging/notices has [$expected]"
for notice in $expected; do
    [ -f "$root/licenses/$notice" ] && cmp -s "$root/licenses/$notice" "$source/packaging/notices/$notice" ||
        fail "licenses/$notice differs from packaging/notices/$notice"
done

# A new user hears keys at once: the shipped settings switch instant response on.
cmp -s "$root/config/sound.ini" "$source/packaging/sound.ini" || fail "config/sound.ini is not packaging/sound.ini"
tr -d '\r' <"$root/config/sound.ini" | awk '/^\[/ { s = $0 } s == "[Typing]" && $0 == "Instant=1" { f = 1 } END { exit !f }' ||
    fail "config/sound.ini does not switch instant response on"

# The program starts its scheme tool from its own folder.
if [ -n "$wine_session" ] && [ -f "$root/rondu-scheme.exe" ]; then
    "$wine_session" "$work/prefix" bash -c '. "$0" && window_import "$1" "$WINE" "$1/rondu-scheme.exe"' \
        "$source/tests/linux/package/window-import.sh" "$root" || fail "the settings window's import does not work from the zip"
fi

echo "zip contents:"
(cd "$work" && find rondu -type f | sort | sed 's/^/  /')
exit $status
