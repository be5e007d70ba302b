#!/usr/bin/env bash
# Where sounds are held back, on the real calls under Wine
# (QuietChecksMain.cpp): first with a virtual microphone as the session's
# default source, then with Wine's audio drivers off, so that there is no
# capture device at all.
#   quiet-checks.sh WORK_DIR WINDOWS_BUILD_DIR
set -euo pipefail
work=$1 bin=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/run"
cd "$work/run"
# The null sink's monitor is no microphone; a null source stands in for one.
if pactl info >/dev/null 2>&1; then
    pactl load-module module-null-source source_name=rondu_microphone >/dev/null
    pactl set-default-source rondu_microphone
fi
set +e
"$here/../../scripts/wine-session" "$work/prefix" bash -c '
    "$WINE" "$1" >"$2/with-devices.txt" 2>&1 || exit 1
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winepulse.drv,winealsa.drv,wineoss.drv,winecoreaudio.drv=d"
    "$WINE" "$1" capture >"$2/without-devices.txt" 2>&1' - "$bin/rondu_quiet_checks.exe" "$work"
status=$?
set -e
for part in with-devices without-devices; do
    [ -f "$work/$part.txt" ] || continue
    echo "--- $part"
    cat "$work/$part.txt"
done
echo "exit code: $status"
exit $status
