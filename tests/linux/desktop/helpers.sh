# Shared by the desktop test scripts (sourced).

# Polls a condition for up to ten seconds (soon: four).
within() { for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done; return 1; }
soon() { for _ in $(seq 40); do "$@" && return 0; sleep 0.1; done; return 1; }

# click_until WINDOW X Y BUTTON CONDITION...: clicks at X, Y in WINDOW until
# the condition holds. A tray still laying out its icons may move ours from
# under the pointer, so a click that missed is sent again, a few times at most.
click_until() {
    local window=$1 x=$2 y=$3 button=$4
    shift 4
    for _ in 1 2 3; do
        xdotool mousemove --window "$window" "$x" "$y" click "$button"
        soon "$@" && return 0
    done
    return 1
}
