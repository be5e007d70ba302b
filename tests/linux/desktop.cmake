# The program on the real desktop parts (Xvfb, trayer, PulseAudio): an
# in-process harness over the Qt toolkit and the Linux system, and the
# rondu binary itself from start to Close, in the XEmbed tray and under a
# StatusNotifierItem host; and the binary on a Wayland compositor without X.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
find_package(PkgConfig REQUIRED)
pkg_check_modules(RONDU_DESKTOP_X11 REQUIRED IMPORTED_TARGET x11)

add_executable(rondu_desktop_tests
  ${CMAKE_CURRENT_LIST_DIR}/desktop/DesktopHarness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/DesktopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/PollRestTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/InstantDesktopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/QuietDesktopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/ForegroundProgramTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/WindowManagerRole.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/MicrophoneDesktopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/SettingsDesktopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/SettingsLayoutDesktopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/LanguagesDesktopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/StateDesktopTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/LinkCatcher.h
)
# LinkCatcher receives the desktop's link hand-over through a Qt slot.
set_target_properties(rondu_desktop_tests PROPERTIES AUTOMOC ON)
target_include_directories(rondu_desktop_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(rondu_desktop_tests
  PRIVATE rondu_qt rondu_linux_system PkgConfig::RONDU_DESKTOP_X11 PkgConfig::RONDU_LIBZIP PkgConfig::RONDU_SNDFILE
          GTest::gtest)
# The settings window runs rondu-scheme from beside the program, here the tests.
add_dependencies(rondu_desktop_tests rondu-scheme)
add_custom_command(TARGET rondu_desktop_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:rondu-scheme> $<TARGET_FILE_DIR:rondu_desktop_tests>/rondu-scheme)

# They drive the shared X server's pointer, keyboard and tray, and the program plays into the one sink.
add_test(NAME rondu_desktop_tests COMMAND rondu_desktop_tests)
add_test(NAME rondu_desktop_program
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/desktop/program-test.sh $<TARGET_FILE:rondu>)
add_test(NAME rondu_desktop_program_sni
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/desktop/sni-test.sh $<TARGET_FILE:rondu>)
add_test(NAME rondu_desktop_program_sni_state
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/desktop/sni-state-test.sh $<TARGET_FILE:rondu>)
add_test(NAME rondu_desktop_autostart
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/desktop/autostart-test.sh $<TARGET_FILE:rondu>)
set_tests_properties(rondu_desktop_tests rondu_desktop_program rondu_desktop_program_sni rondu_desktop_program_sni_state
                     rondu_desktop_autostart PROPERTIES
  LABELS "linux;desktop"
  SKIP_RETURN_CODE 77
  RESOURCE_LOCK "rondu_x_keyboard;rondu_tray;rondu_sink"
  TIMEOUT 120)

# Its own compositor and bus, no X: it shares nothing with the tests above.
add_test(NAME rondu_desktop_program_wayland
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/desktop/wayland-test.sh $<TARGET_FILE:rondu>)
set_tests_properties(rondu_desktop_program_wayland PROPERTIES
  LABELS "linux;desktop"
  TIMEOUT 120)
