# Fails when a file includes a header that its layer must not reach for:
#  - CHECK=core: the core and the portable player (audio/), no window-system,
#    toolkit or sound-server header;
#  - CHECK=linux-system: the Linux system backend, no Qt header (the toolkit,
#    ui/qt, owns every Qt object and reaches the backend through plain calls,
#    descriptors and callbacks);
#  - CHECK=platform: the system seam and every system backend, no header of
#    the toolkit seam (ui/): the toolkit reaches the system, never the other way.
if(CHECK STREQUAL "linux-system")
  file(GLOB_RECURSE checked ${SOURCE_DIR}/platform/linux/*)
  set(forbidden "^[ \t]*#[ \t]*include[ \t]*[<\"](Q|qt)")
elseif(CHECK STREQUAL "platform")
  file(GLOB_RECURSE checked ${SOURCE_DIR}/platform/*)
  set(forbidden "^[ \t]*#[ \t]*include[ \t]*[<\"]ui/")
else()
  file(GLOB_RECURSE checked
    ${SOURCE_DIR}/app/* ${SOURCE_DIR}/audio/* ${SOURCE_DIR}/typing/* ${SOURCE_DIR}/schemes/* ${SOURCE_DIR}/about/*
    ${SOURCE_DIR}/ui/*.h ${SOURCE_DIR}/ui/*.cpp ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp)
  list(FILTER checked EXCLUDE REGEX "/(ui|platform)/[^/]+/")
  set(forbidden "windows\\.h|<Q|X11/|pulse/")
endif()
foreach(f IN LISTS checked)
  file(STRINGS ${f} hits REGEX "${forbidden}")
  if(hits)
    message(SEND_ERROR "${f}: ${hits}")
  endif()
endforeach()
