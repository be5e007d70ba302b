# The system seam on Linux from its parts. The desktop shell it asks for the
# tray icon and links is the toolkit's (ui/qt/DesktopShell).
add_library(rondu_linux_system STATIC
  ${CMAKE_CURRENT_LIST_DIR}/LinuxSystem.cpp
)
target_include_directories(rondu_linux_system PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rondu_linux_system
  PUBLIC rondu_core rondu_linux_keys rondu_linux_audio
  PRIVATE rondu_linux_diagnostics rondu_linux_evdev rondu_linux_files rondu_linux_session)
