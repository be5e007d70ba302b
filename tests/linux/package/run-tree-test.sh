#!/usr/bin/env bash
# The tree that scripts/run leaves, built in a folder of its own from what
# scripts/run builds (its --build-only stops before starting the program):
# the program and its scheme tool side by side in the runtime folder, where
# the settings window's Import… starts the tool and makes a scheme.
#   run-tree-test.sh SOURCE_DIR BUILD_DIR
set -u
source=$1 build=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
source "$here/window-import.sh"

runtime="$build/runtime"
# What an earlier run left would stand in for what this build does not make.
rm -rf "$runtime"
mkdir -p "$build"
# Beside the other tests: two compilers, niced, like the other builds the suite makes.
if ! nice -n 19 env RONDU_BUILD_DIR="$build" JOBS=2 "$source/scripts/run" --build-only >"$build/run.log" 2>&1; then
    tail -40 "$build/run.log"
    fail "scripts/run --build-only failed"
fi
[ -x "$runtime/rondu" ] || fail "scripts/run left no program in $runtime"
[ -f "$runtime/config/sound.ini" ] || fail "scripts/run left no settings in $runtime/config"
[ -x "$runtime/rondu-scheme" ] ||
    fail "scripts/run left no rondu-scheme beside the program in $runtime: the settings window's Import… cannot start it"
window_import "$runtime" "$runtime/rondu-scheme" || exit 1
echo "ok"
