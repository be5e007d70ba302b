#!/usr/bin/env bash
# Runs the player's PipeWire test (PipeWireTest.cpp) in a private PipeWire
# session (pipewire, wireplumber, pipewire-pulse; scripts/pipewire-session.sh)
# beside the desktop session's PulseAudio, and ends that session afterwards.
#   pipewire-test.sh TEST_BINARY [GTEST_ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/pipewire-session.sh"
work=$(mktemp -d /tmp/rondu-pipewire-test.XXXXXX)
pw_pids=()
cleanup() {
    for pid in "${pw_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
# It says what did not start, with the logs.
if ! pipewire_start "$work"; then
    echo "pipewire-test: PipeWire did not start" >&2
    exit 1
fi
RONDU_PW_SERVER=$pw_server RONDU_PW_MONITOR=$pw_monitor "$@"
