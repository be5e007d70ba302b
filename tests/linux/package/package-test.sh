#!/usr/bin/env bash
# The Debian package from build to removal: cpack makes rondu_<version>_amd64.deb,
# apt installs it on this machine, its menu entry's command starts the program
# in a fresh home (whose name has a space) that already holds a scheme and a
# link of the user's own, and a link to a bundled scheme that is gone. The
# package carries its copyright file, which names the package of every
# library the programs link. The per-user folder gets the bundled schemes and
# the shipped settings, keeps the user's things and loses the stale link; the
# program runs there with its icon in the tray, the settings window's import
# runs the scheme tool from beside it, a typed key sounds on the session's
# null sink, and Close ends it with 0. The package is removed again
# at the end, whatever happened.
#   package-test.sh CPACK CPackConfig.cmake     (as root, inside scripts/desktop-session)
set -u
cpack=$1 config=$2
skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "installing the package needs root (CI runs as root)"
[ -n "${DISPLAY:-}" ] || skip "needs a desktop session: run under scripts/desktop-session"
[ -n "${RONDU_SINK_MONITOR:-}" ] || skip "no PulseAudio null sink: run under scripts/desktop-session"

work=$(mktemp -d /tmp/rondu-package.XXXXXX)
installed="" pid="" recorder=""
apt=(apt-get -o DPkg::Lock::Timeout=900 -y -q)
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$recorder" ] && kill "$recorder" 2>/dev/null
    if [ -n "$installed" ]; then
        DEBIAN_FRONTEND=noninteractive "${apt[@]}" remove rondu >"$work/remove.log" 2>&1 ||
            { echo "FAIL: removing the package failed:"; cat "$work/remove.log"; }
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() { echo "FAIL: $*"; [ -f "$work/log" ] && sed 's/^/  rondu: /' "$work/log"; exit 1; }
source "$(dirname "$0")/../desktop/helpers.sh"
source "$(dirname "$0")/window-import.sh"

# A rondu installed before is somebody's: this test would replace and remove it.
if dpkg-query -W -f='${Status}' rondu 2>/dev/null | grep -q "install ok installed"; then
    fail "a rondu package is installed already; remove it first (apt-get remove rondu)"
fi

# The package. apt reads local files as an unprivileged user: let it in.
chmod 755 "$work"
"$cpack" -G DEB --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/out/rondu_*_amd64.deb)
[ -f "${debs[0]}" ] || { cat "$work/cpack.log"; fail "cpack made no rondu_<version>_amd64.deb"; }
deb=${debs[0]}
echo "built ${deb##*/}"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libpulse0 libx11-6 qt6-qpa-plugins qt6-wayland fonts-wqy-microhei; do
    grep -q "\b$needed\b" <<<"$depends" || fail "the package does not depend on $needed"
done

DEBIAN_FRONTEND=noninteractive "${apt[@]}" install --no-install-recommends "$deb" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "apt-get could not install the package"; }
installed=1
for file in /usr/bin/rondu /usr/bin/rondu-launch /usr/bin/rondu-scheme /usr/share/applications/rondu.desktop \
    /usr/share/rondu/sound/IncrediMail/letter.wav "/usr/share/rondu/sound/Soft Keys/letter.wav"; do
    [ -f "$file" ] || fail "the package did not install $file"
done
# The copyright file, machine-readable, with the project's licence, and the
# package of every library the programs link named in its notes.
copyright=/usr/share/doc/rondu/copyright
[ -f "$copyright" ] || fail "the package has no $copyright"
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$copyright is not in the machine-readable format"
grep -qx 'Copyright: 2026 The Rondu developers' "$copyright" && grep -qx 'License: Expat' "$copyright" ||
    fail "$copyright does not give Rondu's own licence"
for program in /usr/bin/rondu /usr/bin/rondu-scheme; do
    # A sanitized build (scripts/sanitize) links its runtimes and what its
    # flags pull in besides; no released package is made from one.
    needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
    grep -q '^libasan' <<<"$needed" && continue
    for library in $needed; do
        path=$(ldd "$program" | awk -v l="$library" '$1 == l { print $3 }')
        package=$(dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1) || package=""
        [ -n "$package" ] || package=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -1 | cut -d: -f1) || true
        [ -n "$package" ] || fail "no package holds $library ($path), linked by $program"
        grep -qw -- "$package" "$copyright" || fail "$copyright does not name $package ($library, linked by $program)"
    done
done
grep -qx 'Instant=1' /usr/share/rondu/config/sound.ini || fail "the package does not ship settings with instant response on"
for pixels in 16 32 48 64 128; do
    icon=/usr/share/icons/hicolor/${pixels}x${pixels}/apps/rondu.png
    file "$icon" | grep -q "PNG image data, $pixels x $pixels" || fail "$icon is not a $pixels-pixel PNG"
done

# The menu entry's command, as a desktop would run it (no field codes to fill in).
entry=/usr/share/applications/rondu.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry")
grep -qx "Categories=Utility;" "$entry" || fail "the menu entry is not under Utility"
[ -n "$exec_line" ] || fail "the menu entry has no Exec line"
read -r -a command <<<"$exec_line"

home="$work/home of user"
user="$home/.local/share/rondu"
mkdir -p "$user/sound/My Keys"
printf 'not a wave' >"$user/sound/My Keys/letter.wav"
# A link left from a bundled scheme an upgrade dropped goes; a link of the user's stays.
ln -s /usr/share/rondu/sound/Dropped "$user/sound/Dropped"
ln -s "$home/elsewhere" "$user/sound/Linked"
# A fresh login: nothing from this session's own user, a clean environment.
launch_env=(env -i "HOME=$home" "PATH=/usr/local/bin:/usr/bin:/bin" "DISPLAY=$DISPLAY"
    "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" "PULSE_SERVER=$PULSE_SERVER"
    "DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-}")
# A sanitized build (scripts/sanitize) keeps its runner's sanitizer settings:
# their suppressions and report files, not a user's environment.
for var in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [ -z "${!var:-}" ] || launch_env+=("$var=${!var}")
done

# The recorder hears the sink only after a while: start it first.
parec --device="$RONDU_SINK_MONITOR" --format=s16le --channels=1 --rate=16000 --latency-msec=5 --raw \
    >"$work/recording.raw" 2>"$work/parec.log" &
recorder=$!

(cd / && exec "${launch_env[@]}" "${command[@]}") >"$work/log" 2>&1 &
pid=$!

# The launcher hands over to the program (exec), in the per-user folder.
started() { [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = /usr/bin/rondu ]; }
within started || fail "the menu entry's command ($exec_line) did not start /usr/bin/rondu"
[ "$(readlink "/proc/$pid/cwd")" = "$user" ] || fail "the program runs in $(readlink "/proc/$pid/cwd"), not $user"
[ -d "$user/config" ] || fail "no config folder in $user"
cmp -s "$user/config/sound.ini" /usr/share/rondu/config/sound.ini ||
    fail "the first start did not put the shipped settings in $user/config"
for scheme in IncrediMail Typewriter "Soft Keys"; do
    for sound in letter space enter backspace bell mouse mouse-up; do
        [ -f "$user/sound/$scheme/$sound.wav" ] || fail "$user/sound/$scheme/$sound.wav is missing"
    done
done
[ ! -L "$user/sound/My Keys" ] && [ "$(cat "$user/sound/My Keys/letter.wav")" = "not a wave" ] ||
    fail "the user's own scheme folder was changed"
[ ! -L "$user/sound/Dropped" ] || fail "the link to a dropped bundled scheme stayed"
[ "$(readlink "$user/sound/Linked")" = "$home/elsewhere" ] || fail "the user's own link was changed"
# rondu-scheme, on the PATH, reads and writes the folder the launcher prepared.
schemes=$(cd / && "${launch_env[@]}" rondu-scheme list 2>&1) ||
    fail "rondu-scheme list failed: $schemes"
grep -qx "Soft Keys: all five sounds play" <<<"$schemes" ||
    fail "rondu-scheme list does not show the bundled schemes of $user/sound: $schemes"
# The settings window's Import… starts the tool from beside the running program.
window_import "$user" "${launch_env[@]}" "$(dirname "$(readlink "/proc/$pid/exe")")/rondu-scheme" ||
    fail "the settings window's import does not work from the installed package"

within docked "$pid" || fail "the icon did not dock in the tray"

# Mono 16-bit at 16 kHz: 32000 bytes a second.
recorded() { stat -c %s "$work/recording.raw" 2>/dev/null || echo 0; }
recorded_past() { [ "$(recorded)" -ge $(($1 + $2 * 32000)) ]; }
# The loudest sample from byte FROM on (even).
peak() {
    od -An -v -t d2 -j "$1" "$work/recording.raw" |
        awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { print m + 0 }'
}
within recorded_past 0 3 || fail "the recorder records nothing: $(cat "$work/parec.log")"
before=$(( $(recorded) / 2 * 2 ))
quiet=$(peak 32000)
xdotool key --delay 200 a s d f
within recorded_past "$before" 2 || fail "the recorder stopped"
kill "$recorder"
wait "$recorder" 2>/dev/null
recorder=""
loud=$(peak "$before")
echo "peak before typing $quiet, after $loud (of 32767)"
[ "$quiet" -lt 300 ] || fail "the sink was not quiet before typing (peak $quiet)"
[ "$loud" -ge 1000 ] || fail "typing played nothing on the sink (peak $loud)"

click_until "$icon" 8 8 3 menu_open "$pid" || fail "a right click on the icon opened no menu"
# The last entry is Close.
xdotool key --delay 150 Up Return
ended_with_0
# The README's way to start at login by hand, run as it stands in that home.
(cd / && "${launch_env[@]}" sh -c 'mkdir -p ~/.config/autostart && cp /usr/share/applications/rondu.desktop ~/.config/autostart/') ||
    fail "the README's autostart commands failed"
cmp -s "$home/.config/autostart/rondu.desktop" /usr/share/applications/rondu.desktop ||
    fail "the README's autostart commands did not copy the menu entry"
echo "ok"
