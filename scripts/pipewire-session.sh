# A private PipeWire session, for the PipeWire rows of scripts/bench and the
# player's PipeWire test (tests/linux/audio/pipewire-test.sh); sourced. It
# keeps to its own runtime folder and session bus, so it never meets the
# PulseAudio server of the desktop session (scripts/desktop-session) or the
# user's own: only what is started with PULSE_SERVER=$pw_server plays into it.

# How long each step of the start may take: a cold machine under load needs
# a few seconds where a warm one needs a tenth.
pw_step_seconds=20

# pipewire_start FOLDER: pipewire, wireplumber and pipewire-pulse with a null
# sink "rondu_pw_sink" (48 kHz stereo) as the default sink; sets pw_server,
# pw_monitor and pw_pids (kill them to end the session). Each step is waited
# for until it works; when one does not in time, or a daemon ends, it says
# which on stderr, with the end of every log in FOLDER, and fails.
pipewire_start() {
    local folder=$1 run="$1/run" bus
    mkdir -p "$run" && chmod 700 "$run"
    # Bluetooth, which the null sink does not need, would have wireplumber
    # ask logind for seats, and end where there are none (a root without
    # systemd, such as a container's or a chroot's).
    mkdir -p "$folder/config/wireplumber/bluetooth.lua.d"
    echo 'bluez_monitor.enabled = false' >"$folder/config/wireplumber/bluetooth.lua.d/51-rondu-no-bluetooth.lua"
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nosyslog)
    pw_pids=("$(sed -n 2p <<<"$bus")")
    pw_server="unix:$run/pulse/native"
    pw_monitor=rondu_pw_sink.monitor
    local daemon
    pw_daemons=()
    for daemon in pipewire wireplumber pipewire-pulse; do
        XDG_RUNTIME_DIR="$run" XDG_CONFIG_HOME="$folder/config" DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$bus")" \
            "$daemon" >"$folder/$daemon.log" 2>&1 &
        pw_pids+=($!)
        pw_daemons+=("$daemon:$!")
        # wireplumber and pipewire-pulse connect to pipewire's socket.
        [ "$daemon" != pipewire ] || pw_until "$folder" "pipewire made no socket" test -S "$run/pipewire-0" || return 1
    done
    pw_until "$folder" "pipewire-pulse did not answer" pw_pactl "$folder" info || return 1
    # For a moment after it first answers, pipewire-pulse refuses to load
    # modules ("Failure: Not supported"); it takes them a little later.
    pw_until "$folder" "pipewire-pulse did not load the null sink" \
        pw_pactl "$folder" load-module module-null-sink sink_name=rondu_pw_sink rate=48000 channels=2 || return 1
    # The sink and its monitor appear a moment after the module is loaded.
    pw_until "$folder" "the null sink's monitor did not appear" pw_has_monitor "$folder" || return 1
    pw_until "$folder" "pipewire-pulse did not make the null sink the default" \
        pw_pactl "$folder" set-default-sink rondu_pw_sink || return 1
}

# pw_pactl FOLDER ARGS...: pactl on the session's server; what it says is
# added to FOLDER/pactl.log.
pw_pactl() {
    local folder=$1
    shift
    echo "pactl $*" >>"$folder/pactl.log"
    PULSE_SERVER=$pw_server pactl "$@" >>"$folder/pactl.log" 2>&1
}

pw_has_monitor() { PULSE_SERVER=$pw_server pactl list short sources 2>>"$1/pactl.log" | grep -q "$pw_monitor"; }

# pw_ended: the first of the session's daemons that is no longer running.
pw_ended() {
    local entry
    for entry in "${pw_daemons[@]}"; do
        kill -0 "${entry#*:}" 2>/dev/null || { echo "${entry%%:*}"; return 0; }
    done
    return 1
}

# pw_until FOLDER WHAT COMMAND...: runs COMMAND until it succeeds, for
# pw_step_seconds at most and while every daemon runs; else says WHAT (or
# which daemon ended) with the logs and fails.
pw_until() {
    local folder=$1 what=$2 deadline=$((SECONDS + pw_step_seconds)) ended
    shift 2
    until "$@"; do
        ended=$(pw_ended) && what="$ended ended"
        if [ -n "$ended" ] || [ "$SECONDS" -ge "$deadline" ]; then
            echo "pipewire-session: $what (waited up to $pw_step_seconds s); the logs:" >&2
            local log
            for log in "$folder"/*.log; do
                [ -f "$log" ] || continue
                echo "== ${log##*/}" >&2
                tail -n 20 "$log" >&2
            done
            return 1
        fi
        sleep 0.1
    done
}
