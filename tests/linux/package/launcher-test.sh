#!/usr/bin/env bash
# The launcher's settings file, without root or a desktop: the install rules
# lay the program out under a private prefix, where a stand-in for the
# program records the folder it was started in. The first start gets the
# shipped settings (instant response on); a second start keeps the file the
# user changed, and so does one after the shipped file was updated.
#   launcher-test.sh CMAKE BUILD_DIR SHIPPED_SOUND_INI
set -euo pipefail
cmake=$1 build=$2 shipped=$3
work=$(mktemp -d /tmp/rondu-launcher.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install failed"; }
cat >"$work/prefix/bin/rondu" <<'STUB'
#!/bin/sh
pwd >"$HOME/started-in"
STUB
chmod +x "$work/prefix/bin/rondu"

home="$work/home"
mkdir -p "$home"
launch() { env -i "HOME=$home" PATH=/usr/bin:/bin "$work/prefix/bin/rondu-launch" || fail "rondu-launch failed"; }
user="$home/.local/share/rondu"
settings="$user/config/sound.ini"

launch
[ "$(cat "$home/started-in")" = "$user" ] || fail "the program was started in $(cat "$home/started-in")"
cmp -s "$settings" "$shipped" || fail "the first start did not get the shipped settings"
grep -qx "Instant=1" "$settings" || fail "the shipped settings do not switch instant response on"
echo "ok: the first start gets the shipped settings"

printf '[Typing]\nInstant=0\nVolume=50\n' >"$settings"
cp "$settings" "$work/changed.ini"
launch
cmp -s "$settings" "$work/changed.ini" || fail "a second start replaced the user's settings"
printf '[Typing]\nInstant=1\nVolume=25\n' >"$work/prefix/share/rondu/config/sound.ini"
launch
cmp -s "$settings" "$work/changed.ini" || fail "an updated shipped file replaced the user's settings"
echo "ok: the user's settings are kept"
