# Fails when a file includes what its layer must not reach for. Run as
# cmake -DSOURCE_DIR=<tree> -DCHECK=<layer> -P Layers.cmake; each layer is a
# row below: the files it holds, the includes it may not have, and those of
# them it may keep.
#  - core: the core and the portable player, no window-system, toolkit or
#    sound-server header;
#  - linux-system: the Linux system backend, no Qt header (the toolkit, ui/qt,
#    owns every Qt object and reaches the backend through plain calls,
#    descriptors and callbacks);
#  - platform: the system seam and every system backend, no header of the
#    toolkit seam (ui/): the toolkit reaches the system, never the other way;
#  - audio: the portable player, nothing of the project outside audio/ but
#    the base headers (base/: the output device's record, ASCII case);
#  - audio-outputs: the player with its system parts (audio/linux,
#    audio/win32), nothing of the system backends (platform/): what both
#    need is in base/, and the backends reach the player, never the other
#    way;
#  - seam: the system seam, no header of the player (the device record it
#    shares with the outputs is in base/);
#  - base: what the backends and the player share, nothing of the project
#    outside base/;
#  - typing: the keyboard poll and the sound player's commands reach the
#    player only through the system seam, and of the schemes only the file
#    names;
#  - ui: the toolkit seam and its backends never reach up into the program;
#  - packs: the pack readers and rondu-scheme, nothing of the program's
#    windows or of the program itself;
#  - program: the program, nothing of the import program (packs/): what the
#    two agree on lives below both, in schemes/;
#  - wave-files: wave files are read and written by audio/'s RIFF reader and
#    WAVE writer alone, not by the tools or rondu-scheme on their own;
#  - ascii-case: ASCII case is folded by base/AsciiCase.h alone, nowhere by
#    hand or by the C library's locale-bound calls;
#  - settings: the settings table reaches the program only through
#    SettingsHost, never through the main window or the settings window.
set(include "^[ \t]*#[ \t]*include[ \t]*")
set(allowed "")
if(CHECK STREQUAL "core")
  file(GLOB_RECURSE checked
    ${SOURCE_DIR}/app/* ${SOURCE_DIR}/audio/* ${SOURCE_DIR}/typing/* ${SOURCE_DIR}/schemes/* ${SOURCE_DIR}/about/*
    ${SOURCE_DIR}/ui/*.h ${SOURCE_DIR}/ui/*.cpp ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp)
  # Matched below the tree only: a checkout in a folder named audio/ keeps its files.
  foreach(f IN LISTS checked)
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${f})
    if(relative MATCHES "^(ui|platform|audio)/[^/]+/")
      list(REMOVE_ITEM checked ${f})
    endif()
  endforeach()
  set(forbidden "windows\\.h|<Q|X11/|pulse/")
elseif(CHECK STREQUAL "linux-system")
  file(GLOB_RECURSE checked ${SOURCE_DIR}/platform/linux/*)
  set(forbidden "${include}[<\"](Q|qt)")
elseif(CHECK STREQUAL "platform")
  file(GLOB_RECURSE checked ${SOURCE_DIR}/platform/*)
  set(forbidden "${include}[<\"]ui/")
elseif(CHECK STREQUAL "audio")
  file(GLOB checked ${SOURCE_DIR}/audio/*.h ${SOURCE_DIR}/audio/*.cpp)
  set(forbidden "${include}\"")
  set(allowed "${include}\"(audio|base)/")
elseif(CHECK STREQUAL "audio-outputs")
  file(GLOB_RECURSE checked ${SOURCE_DIR}/audio/*)
  set(forbidden "${include}\"platform/")
elseif(CHECK STREQUAL "seam")
  file(GLOB checked ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp)
  set(forbidden "${include}\"audio/")
elseif(CHECK STREQUAL "base")
  file(GLOB_RECURSE checked ${SOURCE_DIR}/base/*)
  set(forbidden "${include}\"")
  set(allowed "${include}\"base/")
elseif(CHECK STREQUAL "typing")
  file(GLOB_RECURSE checked ${SOURCE_DIR}/typing/*)
  set(forbidden "${include}\"(audio|schemes)/")
  set(allowed "${include}\"schemes/SchemeFileNames\\.h\"")
elseif(CHECK STREQUAL "ui")
  file(GLOB_RECURSE checked ${SOURCE_DIR}/ui/*)
  set(forbidden "${include}\"app/")
elseif(CHECK STREQUAL "packs")
  file(GLOB_RECURSE checked ${SOURCE_DIR}/packs/*)
  set(forbidden "${include}\"(ui|app)/")
elseif(CHECK STREQUAL "program")
  file(GLOB_RECURSE checked ${SOURCE_DIR}/app/* ${SOURCE_DIR}/about/* ${SOURCE_DIR}/main/* ${SOURCE_DIR}/typing/*
    ${SOURCE_DIR}/schemes/* ${SOURCE_DIR}/ui/* ${SOURCE_DIR}/platform/*)
  set(forbidden "${include}\"packs/")
elseif(CHECK STREQUAL "wave-files" OR CHECK STREQUAL "ascii-case")
  file(GLOB_RECURSE checked ${SOURCE_DIR}/app/* ${SOURCE_DIR}/about/* ${SOURCE_DIR}/main/* ${SOURCE_DIR}/typing/*
    ${SOURCE_DIR}/schemes/* ${SOURCE_DIR}/ui/* ${SOURCE_DIR}/platform/* ${SOURCE_DIR}/audio/* ${SOURCE_DIR}/packs/*
    ${SOURCE_DIR}/tools/*)
  if(CHECK STREQUAL "wave-files")
    list(FILTER checked EXCLUDE REGEX "/audio/(RiffWave|WaveWriter)\\.cpp$")
    set(forbidden "\"(RIFF|WAVE)")
  else()
    set(forbidden "'a' - 'A'|'A' - 'a'|- 'a' \\+ 'A'|- 'A' \\+ 'a'|to(lower|upper)\\(")
  endif()
elseif(CHECK STREQUAL "settings")
  file(GLOB checked ${SOURCE_DIR}/app/Settings*)
  list(FILTER checked EXCLUDE REGEX "/SettingsWindow\\.")
  set(forbidden "${include}\"app/(frmIcon|SettingsWindow|Program)\\.h\"")
else()
  message(FATAL_ERROR "Layers.cmake: no layer named \"${CHECK}\"")
endif()
list(FILTER checked EXCLUDE REGEX "\\.(cmake|txt)$")
if(NOT checked)
  message(FATAL_ERROR "Layers.cmake: no file of layer ${CHECK} under ${SOURCE_DIR}")
endif()
foreach(f IN LISTS checked)
  file(STRINGS ${f} hits REGEX "${forbidden}")
  if(allowed)
    list(FILTER hits EXCLUDE REGEX "${allowed}")
  endif()
  if(hits)
    message(SEND_ERROR "${f}: ${hits}")
  endif()
endforeach()
