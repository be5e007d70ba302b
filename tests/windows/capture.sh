#!/usr/bin/env bash
# The WASAPI capture tests under Wine, with a microphone of the session's
# own as the default input: a null source, which gives silence in time (a
# null sink's monitor, the session's default otherwise, gives its samples
# in bursts while nothing plays).   capture.sh WORK_DIR EXE
set -euo pipefail
work=$1 exe=$2
pactl load-module module-null-source source_name=rondu_test_microphone >/dev/null
pactl set-default-source rondu_test_microphone
exec "$(dirname "$0")/wine-test.sh" "$work" "$exe"
