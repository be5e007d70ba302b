# A private PipeWire session, for the PipeWire rows of scripts/bench and the
# player's PipeWire test (tests/linux/audio/pipewire-test.sh); sourced. It
# keeps to its own runtime folder and session bus, so it never meets the
# PulseAudio server of the desktop session (scripts/desktop-session) or the
# user's own: only what is started with PULSE_SERVER=$pw_server plays into it.

# pipewire_start FOLDER: pipewire, wireplumber and pipewire-pulse with a null
# sink "rondu_pw_sink" (48 kHz stereo) as the default sink; sets pw_server,
# pw_monitor and pw_pids (kill them to end the session). Fails when the
# server does not answer.
pipewire_start() {
    local run="$1/run" bus
    mkdir -p "$run" && chmod 700 "$run"
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nosyslog)
    pw_pids=("$(sed -n 2p <<<"$bus")")
    pw_server="unix:$run/pulse/native"
    pw_monitor=rondu_pw_sink.monitor
    local daemon
    for daemon in pipewire wireplumber pipewire-pulse; do
        XDG_RUNTIME_DIR="$run" DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$bus")" "$daemon" >"$1/$daemon.log" 2>&1 &
        pw_pids+=($!)
        # wireplumber and pipewire-pulse connect to pipewire's socket.
        [ "$daemon" != pipewire ] || for _ in $(seq 50); do [ -S "$run/pipewire-0" ] && break; sleep 0.1; done
    done
    for _ in $(seq 100); do PULSE_SERVER=$pw_server pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    PULSE_SERVER=$pw_server pactl load-module module-null-sink sink_name=rondu_pw_sink rate=48000 channels=2 \
        >/dev/null || return 1
    # The sink and its monitor appear a moment after the module is loaded.
    for _ in $(seq 50); do
        PULSE_SERVER=$pw_server pactl list short sources 2>/dev/null | grep -q "$pw_monitor" && break
        sleep 0.1
    done
    PULSE_SERVER=$pw_server pactl set-default-sink rondu_pw_sink
}
