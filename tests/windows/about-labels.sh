#!/usr/bin/env bash
# The About window's labels measured in their fonts (AboutLabelsTest.cpp), at
# 96 dpi and again at 144 dpi, where every size is another rounding of the
# layout's twips.   about-labels.sh WORK_DIR WINDOWS_BUILD_DIR
set -euo pipefail
work=$1 bin=$2
if [ -z "${WINE:-}" ]; then
    rm -rf "$work"
    mkdir -p "$work"
    exec "$(dirname "$0")/../../scripts/wine-session" "$work/prefix" "$0" "$@"
fi
cd "$work"
for dpi in 96 144; do
    "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f >"$work/reg.log" 2>&1 ||
        { echo "FAIL: could not set $dpi dpi"; cat "$work/reg.log"; exit 1; }
    "$WINESERVER" -w
    status=0
    "$WINE" "$bin/rondu_about_labels_tests.exe" >"$work/output-$dpi.txt" 2>&1 || status=$?
    echo "--- at $dpi dpi"
    cat "$work/output-$dpi.txt"
    [ $status -eq 0 ] || { echo "FAIL: at $dpi dpi a label of About is cut off"; exit 1; }
done
