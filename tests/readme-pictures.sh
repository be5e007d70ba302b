#!/usr/bin/env bash
# Every picture the README shows is a file in the tree, and a PNG.
#   readme-pictures.sh SOURCE_DIR
set -euo pipefail
root=$1
pictures=$(grep -o '!\[[^]]*\]([^)]*)' "$root/README.md" | sed 's/.*(\(.*\))/\1/')
[ -n "$pictures" ] || { echo "FAIL: the README shows no picture"; exit 1; }
status=0
for picture in $pictures; do
    if [ "$(head -c 8 "$root/$picture" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; then
        echo "ok: $picture"
    else
        echo "FAIL: $picture is not a PNG in the tree"
        status=1
    fi
done
exit $status
