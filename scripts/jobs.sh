# How many compilers scripts/run and scripts/test run at once: $JOBS, or
# every core; sourced. Sets jobs.
jobs=${JOBS:-$(nproc)}
case $jobs in
    '' | *[!0-9]* | 0) echo "JOBS must be a whole number above 0, not \"$jobs\"" >&2; exit 2 ;;
esac
