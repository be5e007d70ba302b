#!/usr/bin/env bash
# Checks a built rondu.exe or rondu-scheme.exe: the PE format of its
# architecture, imports from system DLLs only (it is linked statically), its
# size under a limit, and its version resource (what Explorer's Details tab
# shows): product Rondu, VERSION, a description, its own file name.
#   check-exe.sh ARCH EXE LIMIT_BYTES VERSION      (ARCH: i686 or x86_64)
set -euo pipefail
arch=$1 exe=$2 limit=$3 version=$4
objdump=$arch-w64-mingw32-objdump
case $arch in
    i686) format=pei-i386 machine=i386 ;;
    x86_64) format=pei-x86-64 machine=i386:x86-64 ;;
    *) echo "unknown architecture $arch" >&2; exit 2 ;;
esac
[ -f "$exe" ] || { echo "FAIL: $exe was not built"; exit 1; }
status=0

header=$("$objdump" -f "$exe")
grep -q "file format $format\$" <<<"$header" || { echo "FAIL: not $format:"; echo "$header"; status=1; }
grep -q "^architecture: $machine," <<<"$header" || { echo "FAIL: not $machine:"; echo "$header"; status=1; }
echo "format: $format, architecture: $machine"

# DLLs that every Windows installation carries.
system='^(kernel32|user32|gdi32|shell32|winmm|msvcrt|advapi32|comctl32|comdlg32|ole32|dwmapi|shlwapi|avrt|ucrtbase|api-ms-win-.*)\.dll$'
echo "imports:"
while read -r dll; do
    if grep -qiE "$system" <<<"$dll"; then echo "  $dll"; else echo "  $dll  <- FAIL: not a system DLL"; status=1; fi
done < <("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')

# windres reads the resources back as resource script text.
resources=$("$arch-w64-mingw32-windres" -i "$exe" -O rc 2>&1) || resources=""
info=$(sed -n '/VERSIONINFO/,/^END/p' <<<"$resources")
value() { sed -n "s/^ *VALUE \"$1\", \"\(.*\)\"\r\{0,1\}\$/\1/p" <<<"$info"; }
if [ -z "$info" ]; then
    echo "FAIL: no version resource"
    status=1
else
    IFS=. read -r major minor patch <<<"$version"
    grep -q "^ *FILEVERSION $major, $minor, $patch, 0" <<<"$info" || { echo "FAIL: FILEVERSION is not $version"; status=1; }
    expected=("ProductName=Rondu" "ProductVersion=$version" "FileVersion=$version" "OriginalFilename=${exe##*/}")
    for pair in "${expected[@]}"; do
        [ "$(value "${pair%%=*}")" = "${pair#*=}" ] || { echo "FAIL: ${pair%%=*} is \"$(value "${pair%%=*}")\", not \"${pair#*=}\""; status=1; }
    done
    [ -n "$(value FileDescription)" ] || { echo "FAIL: the version resource has no FileDescription"; status=1; }
    echo "version resource: $(value ProductName) $(value ProductVersion), \"$(value FileDescription)\""
fi

size=$(stat -c %s "$exe")
echo "size: $size bytes ($((size / 1024)) KiB), limit $limit bytes"
[ "$size" -lt "$limit" ] || { echo "FAIL: over the limit"; status=1; }
exit $status
