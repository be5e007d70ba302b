# A recording of the desktop session's null sink (RONDU_SINK_MONITOR) into
# $work/recording.raw, mono 16-bit at 48 kHz (96000 bytes a second): shared
# by the desktop tests and the Wine program tests (sourced).
recorded() { stat -c %s "$work/recording.raw" 2>/dev/null || echo 0; }
# recorded_past BYTES SECONDS: SECONDS more of audio than BYTES recorded.
recorded_past() { [ "$(recorded)" -ge $(($1 + $2 * 96000)) ]; }
# Starts the recorder; sets recorder to its pid.
start_recording() {
    parec --device="$RONDU_SINK_MONITOR" --format=s16le --channels=1 --rate=48000 --latency-msec=5 --raw \
        >"$work/recording.raw" 2>"$work/parec.log" &
    recorder=$!
}
