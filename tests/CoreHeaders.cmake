# Fails when a core file includes a window-system, toolkit or sound-server header.
file(GLOB_RECURSE core_files
  ${SOURCE_DIR}/app/* ${SOURCE_DIR}/typing/* ${SOURCE_DIR}/schemes/* ${SOURCE_DIR}/about/*
  ${SOURCE_DIR}/ui/*.h ${SOURCE_DIR}/ui/*.cpp ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp)
list(FILTER core_files EXCLUDE REGEX "/(ui|platform)/[^/]+/")
foreach(f IN LISTS core_files)
  file(STRINGS ${f} hits REGEX "windows\\.h|<Q|X11/|pulse/")
  if(hits)
    message(SEND_ERROR "${f}: ${hits}")
  endif()
endforeach()
