# What the desktop session knows beyond keys: whether it starts the program at
# login (XDG autostart), and of the foreground window (X11) whether it is full
# screen and which program it belongs to.
find_package(PkgConfig REQUIRED)
pkg_check_modules(RONDU_SESSION_X11 REQUIRED IMPORTED_TARGET x11)

add_library(rondu_linux_session STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Autostart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11Foreground.cpp
)
target_include_directories(rondu_linux_session PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rondu_linux_session PRIVATE PkgConfig::RONDU_SESSION_X11)
