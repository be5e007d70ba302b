#!/usr/bin/env bash
# With Wine's audio drivers switched off there is no output device, as with
# the audio service stopped: the player's helper sees none and falls back to
# the media control interface without failing, and rondu.exe starts, takes
# typing (quietly) and closes as ever.
#   fallback.sh WORK_DIR WINDOWS_BUILD_DIR
set -euo pipefail
work=$1 bin=$2
source "$(dirname "$0")/program-session.sh"
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winepulse.drv,winealsa.drv,wineoss.drv,winecoreaudio.drv=d"

RONDU_EXPECT_NO_DEVICE=1 "$WINE" "$bin/rondu_player_tests.exe" >"$work/player-tests.log" 2>&1 ||
    fail "the player's helper failed without a device"
grep -E '^\[ +(OK|SKIPPED|PASSED) +\]' "$work/player-tests.log" | sed 's/^/    /'
echo "ok: no device, the media control interface answers and nothing fails"

drv make-scheme sound/IncrediMail 440 || fail "no test scheme"
start_program
drv type a space a enter || fail "typing failed"
program_ended && fail "the program ended while typing without a device"
echo "ok: typing without a device leaves the program running"
close_program
echo "ok: Close ends the program"
