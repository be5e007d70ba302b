#!/usr/bin/env bash
# Checks a built rondu.exe or rondu-scheme.exe: the PE format of its
# architecture, imports from system DLLs only (it is linked statically), and
# its size under a limit.
#   check-exe.sh ARCH EXE LIMIT_BYTES      (ARCH: i686 or x86_64)
set -euo pipefail
arch=$1 exe=$2 limit=$3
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

size=$(stat -c %s "$exe")
echo "size: $size bytes ($((size / 1024)) KiB), limit $limit bytes"
[ "$size" -lt "$limit" ] || { echo "FAIL: over the limit"; status=1; }
exit $status
