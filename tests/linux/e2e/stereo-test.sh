#!/usr/bin/env bash
# Stereo by key position end to end: the rondu binary with Stereo=1, keys
# typed with XTest, the session's two-channel null sink recorded in stereo.
# The key at the main block's left edge is heard on the left, those at its
# right edge and on the keypad on the right, a middle key on both alike.
#   stereo-test.sh PATH/TO/rondu             (inside scripts/desktop-session)
set -u
binary=$1
source "$(dirname "$0")/work.sh"
needs_sound_session

make_scheme Keys 400
mkdir -p "$work/config"
printf '[SoundScheme]\r\nLast=sound/Keys/\r\n[Typing]\r\nInstant=1\r\nStereo=1\r\n' >"$work/config/sound.ini"

# Two channels, 16-bit at 48 kHz: 192000 bytes a second, 4 a frame.
parec --device="$RONDU_SINK_MONITOR" --format=s16le --channels=2 --rate=48000 --latency-msec=5 --raw \
    >"$work/recording.raw" 2>"$work/parec.log" &
recorder=$!
frame_at() { echo $(($(recorded) / 4 * 4)); }
start_program
within docked "$pid" || fail "the icon did not dock in the tray"
for _ in $(seq 300); do [ "$(recorded)" -ge 576000 ] && break; sleep 0.1; done
[ "$(recorded)" -ge 576000 ] || fail "the recorder records nothing: $(cat "$work/parec.log")"

# rms CHANNEL FROM TO: the loudness of one channel between two byte offsets.
rms() {
    tail -c +$(($2 + 1)) "$work/recording.raw" | head -c $(($3 - $2)) |
        sox -t raw -r 48000 -e signed -b 16 -c 2 - -n remix "$1" stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }'
}

# check KEY SIDE: KEY typed, then its sound's channels compared: left or right
# at least three times louder than the other, or middle within 25 %.
check() {
    local key=$1 side=$2 from to left right
    from=$(frame_at)
    xdotool keydown "$key"
    sleep 0.2
    xdotool keyup "$key"
    sleep 0.6
    to=$(frame_at)
    left=$(rms 1 "$from" "$to") right=$(rms 2 "$from" "$to")
    echo "$key: left $left, right $right"
    awk -v l="$left" -v r="$right" -v side="$side" 'BEGIN {
        if (l + r < 0.005) exit 1
        if (side == "left") exit !(l > 3 * r)
        if (side == "right") exit !(r > 3 * l)
        exit !(l < 1.25 * r && r < 1.25 * l)
    }' || fail "$key was not heard on the $side (left $left, right $right)"
}

check grave left
check backslash right
check KP_Add right
check h middle
echo "ok"
