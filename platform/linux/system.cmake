# The system seam on Linux from its parts, and the desktop shell (tray icon,
# default handlers) over Qt.
find_package(Qt6 REQUIRED COMPONENTS Widgets DBus)

add_library(rondu_linux_system STATIC
  ${CMAKE_CURRENT_LIST_DIR}/LinuxSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopShell.cpp
)
target_include_directories(rondu_linux_system PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rondu_linux_system
  PUBLIC rondu_core Qt6::Widgets rondu_linux_keys rondu_linux_audio
  PRIVATE rondu_linux_evdev rondu_linux_files Qt6::DBus)
