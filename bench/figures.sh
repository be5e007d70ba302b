# Shell helpers for the scripts that turn logged moments into figures
# (scripts/bench, scripts/bench-wine); sourced.

# Sorted numbers on stdin -> "median p95 min max n".
stats() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan nan nan nan 0"; exit }
        i50 = int((NR + 1) * 0.5); i95 = int(NR * 0.95 + 0.5); if (i95 < 1) i95 = 1
        printf "%.2f %.2f %.2f %.2f %d\n", v[i50], v[i95], v[1], v[NR], NR }'
}
# Latencies in ms of each trigger time (file 1) to the first onset after it
# (file 2) within 500 ms and before the next trigger: a sound not heard is left
# out rather than matched with the next one's. A trigger's time is taken once
# the trigger has returned (the X server has passed a key on), and an onset is
# dated back by its recorder's latency, which is known to a fraction of a
# millisecond, so a sound heard at once may be dated a little before its
# trigger: an onset up to early_us (2 ms) before it is its own, and its
# figure is below zero.
match() {
    awk -v early_us=2000 'NR == FNR { t[++n] = $1; next } { o[++m] = $1 } END {
        j = 1
        for (i = 1; i <= n; i++) {
            while (j <= m && o[j] < t[i] - early_us) j++
            if (j <= m && o[j] - t[i] < 500000 && (i == n || o[j] < t[i + 1] - early_us)) {
                printf "%.3f\n", (o[j] - t[i]) / 1000
                j++
            }
        } }' "$1" "$2"
}
# Milliseconds on stdin as a histogram of 10 ms bins.
histogram() {
    awk '{ b = int($1 / 10); c[b]++; if (b > top) top = b } END {
        for (i = 0; i <= top; i++) { printf "%4d–%4d ms %3d ", i * 10, i * 10 + 10, c[i]; for (k = 0; k < c[i]; k++) printf "#"; print "" } }'
}
