#!/usr/bin/env bash
# Runs one Windows test program under Wine in a fresh folder and prefix, and
# shows its output (written to a file first: Wine's output never goes to a
# pipe).   wine-test.sh WORK_DIR EXE [ARGS...]
set -euo pipefail
work=$1; shift
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/run"
cd "$work/run"
set +e
"$here/../../scripts/wine-session" "$work/prefix" bash -c '"$WINE" "$@" >"$0" 2>&1' "$work/output.txt" "$@"
status=$?
set -e
cat "$work/output.txt"
echo "exit code: $status"
exit $status
