# The global key state from the kernel's input devices (Wayland desktops),
# over libevdev and the shared table and words, and the choices from the
# session: between it and the X11 source (KeySourceChoice), and of the
# display Qt starts on, X or Wayland (DisplayChoice).
find_package(PkgConfig REQUIRED)
pkg_check_modules(RONDU_EVDEV REQUIRED IMPORTED_TARGET libevdev)

add_library(rondu_linux_evdev STATIC
  ${CMAKE_CURRENT_LIST_DIR}/DisplayChoice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EvdevDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EvdevKeySource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeySourceChoice.cpp
)
target_include_directories(rondu_linux_evdev PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rondu_linux_evdev PUBLIC rondu_linux_keys PRIVATE PkgConfig::RONDU_EVDEV)
