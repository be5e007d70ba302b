#!/usr/bin/env bash
# The Debian package as Debian's tools judge it: lintian finds no error and
# no warning (a real maintainer, a changelog, a manual page for each program),
# and its AppStream file validates, names the menu entry the package installs
# as its desktop id and shows the README's pictures as its screenshots.
#   lint-test.sh CPACK CPackConfig.cmake SOURCE_DIR
set -u
cpack=$1 config=$2 source=$3
fail() { echo "FAIL: $*"; status=1; }
for tool in lintian appstreamcli; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/deps/package.txt)"; exit 1; }
done
work=$(mktemp -d /tmp/rondu-lint.XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0

"$cpack" -G DEB --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; echo "FAIL: cpack failed"; exit 1; }
debs=("$work"/out/rondu_*_amd64.deb)
deb=${debs[0]}
[ -f "$deb" ] || { cat "$work/cpack.log"; echo "FAIL: cpack made no rondu_<version>_amd64.deb"; exit 1; }
dpkg-deb -x "$deb" "$work/root"
# A sanitized build (scripts/sanitize) links its runtimes; no released package is made from one.
if objdump -p "$work/root/usr/bin/rondu" | grep -q 'NEEDED *libasan'; then
    echo "skipped: the package of a sanitized build"
    exit 77
fi

# Every tag, info and pedantic ones too, is shown; errors and warnings fail.
lintian --display-info --pedantic --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 ||
    fail "lintian finds errors or warnings"
echo "lintian on ${deb##*/}:"
sed 's/^/  /' "$work/lintian.txt"
grep -E '^[EW]: ' "$work/lintian.txt" >/dev/null && fail "lintian: $(grep -cE '^[EW]: ' "$work/lintian.txt") errors and warnings"

for program in "$work"/root/usr/bin/*; do
    name=${program##*/}
    [ -f "$work/root/usr/share/man/man1/$name.1.gz" ] || fail "no manual page for $name"
done

metainfo=("$work"/root/usr/share/metainfo/*.metainfo.xml)
if [ ! -f "${metainfo[0]}" ]; then
    fail "the package has no AppStream file in /usr/share/metainfo"
else
    appstreamcli validate --no-net "${metainfo[0]}" >"$work/appstream.txt" 2>&1 || fail "appstreamcli validate failed"
    echo "appstreamcli validate ${metainfo[0]##*/}:"
    sed 's/^/  /' "$work/appstream.txt"
    grep -E '^[EW]: ' "$work/appstream.txt" >/dev/null && fail "appstreamcli: errors or warnings"
    desktop_id=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "${metainfo[0]}")
    [ -n "$desktop_id" ] && [ -f "$work/root/usr/share/applications/$desktop_id" ] ||
        fail "the AppStream desktop id \"$desktop_id\" is not a menu entry of the package"
    # The screenshots are the README's pictures, in its order.
    shown=$(sed -n 's:.*<image>.*/\(docs/pictures/[^<]*\)</image>.*:\1:p' "${metainfo[0]}")
    readme=$(grep -o '(docs/pictures/[^)]*\.png)' "$source/README.md" | tr -d '()')
    [ -n "$shown" ] && [ "$shown" = "$readme" ] ||
        fail "the screenshots [$(echo $shown)] are not the README's pictures [$(echo $readme)]"
    for picture in $shown; do
        [ -f "$source/$picture" ] || fail "the screenshot $picture is not in the repository"
    done
fi
[ "$status" -eq 0 ] && echo "ok"
exit $status
