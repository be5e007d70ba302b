#!/usr/bin/env bash
# Every translation file as gettext's own checker reads it: its header, its
# format strings (%s where the English has it), nothing but silence allowed.
#   msgfmt-check.sh MSGFMT PO_DIR
set -euo pipefail
msgfmt=$1 dir=$2
status=0
for po in "$dir"/*.po; do
    if ! out=$("$msgfmt" --check --check-format --check-header -o /dev/null "$po" 2>&1) || [ -n "$out" ]; then
        echo "$po:"; echo "$out"; status=1
    fi
done
exit $status
