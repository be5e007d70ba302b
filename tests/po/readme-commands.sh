#!/usr/bin/env bash
# The README's commands for translators, run as it gives them on a copy of
# po/: msgmerge leaves an up-to-date file as it is, msginit starts a new
# language with every text of the template and nothing translated, which the
# table generator takes (as English) once it is in LINGUAS; and the test
# names the README gives to ctest select the translation tests.
#   readme-commands.sh README PO_DIR CAPTION_TABLES BUILD_DIR
set -euo pipefail
readme=$1 po=$2 generator=$3 build=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command_of() { grep -E "^    $1 " "$readme" | head -1 | sed 's/^    //'; }
merge=$(command_of msgmerge) && init=$(command_of msginit) || fail "the README gives no msgmerge or msginit command"
mkdir -p "$work/po" && cp "$po"/* "$work/po/"
(cd "$work" && eval "$merge") || fail "$merge failed"
cmp -s "$po/ja.po" "$work/po/ja.po" || fail "msgmerge changed an up-to-date po/ja.po: $(diff "$po/ja.po" "$work/po/ja.po" | head -5)"
echo "ok: $merge"
(cd "$work" && eval "$init") 2>/dev/null || fail "$init failed"
[ "$(grep -c '^msgctxt' "$work/po/eo.po")" = "$(grep -c '^msgctxt' "$po/rondu.pot")" ] ||
    fail "po/eo.po does not hold every text of the template"
echo eo >>"$work/po/LINGUAS"
"$generator" "$work/po/rondu.pot" "$work/po/LINGUAS" "$work/po" "$work/out" 2>"$work/generator.txt" ||
    fail "the tables could not be made with the new language: $(cat "$work/generator.txt")"
grep -q '{.code = "eo"' "$work/out/app/CaptionTables.cpp" || fail "the new language is not among the tables"
grep -q 'eo.po leaves it empty: menu.enable' "$work/generator.txt" || fail "the generator did not say what eo.po lacks"
echo "ok: $init, then the tables with it"
pattern=$(grep -o "ctest --test-dir build -R '[^']*'" "$readme" | sed "s/.*-R '\(.*\)'/\1/")
[ -n "$pattern" ] || fail "the README gives no ctest command for the translation tests"
listed=$(ctest --test-dir "$build" -N -R "$pattern" | grep -c 'Test *#' || true)
[ "$listed" -ge 3 ] || fail "ctest -R '$pattern' selects $listed tests"
echo "ok: ctest -R '$pattern' selects $listed tests"
