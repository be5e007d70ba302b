# The settings window's import as the program starts it: the scheme tool
# from beside the program, run in the folder the program runs in, with the
# window's arguments (app/SettingsWindow.cpp, startImport); sourced.
#
# window_import FOLDER COMMAND...: makes a small Mechvibes pack, runs
# COMMAND import --progress --sound-dir sound -- PACK in FOLDER, and checks
# that FOLDER/sound/Window Import got its five sounds. COMMAND is the tool
# (or a runner and the tool: "$WINE" rondu-scheme.exe). On failure it prints
# why, with what the tool said, and returns 1.
window_import() {
    local folder=$1 pack scheme sound
    shift
    pack=$(mktemp -d /tmp/rondu-window-import.XXXXXX)
    scheme="$folder/sound/Window Import"
    rm -rf "$scheme"
    sox -n -r 44100 -c 1 -b 16 "$pack/a.wav" synth 0.1 sine 600 vol 0.5
    printf '{"name": "Window Import", "key_define_type": "multi", "defines": {"30": "a.wav", "57": "a.wav"}}' \
        >"$pack/config.json"
    # Wine's programs may keep a pipe open after they end: the output goes to a file.
    if ! (cd "$folder" && "$@" import --progress --sound-dir sound -- "$pack" >"$pack/out.txt" 2>&1); then
        echo "FAIL: the window's import (${*} import ... in $folder) failed:"
        sed 's/^/  /' "$pack/out.txt"
        rm -rf "$pack"
        return 1
    fi
    for sound in letter space enter backspace bell; do
        if [ ! -s "$scheme/$sound.wav" ]; then
            echo "FAIL: the window's import wrote no $scheme/$sound.wav; the tool said:"
            sed 's/^/  /' "$pack/out.txt"
            rm -rf "$pack"
            return 1
        fi
    done
    echo "the window's import from $folder made the scheme \"Window Import\""
    rm -rf "$pack" "$scheme"
}
