# The rondu binary end to end on the real desktop parts (Xvfb, the XEmbed
# tray, PulseAudio's null sink): typed keys heard as their tones, the hotkey,
# the scheme menu and Close; the menu part again under a StatusNotifierItem
# host; an extended scheme: a key's own sound, releases, a variant; stereo
# by key position; mouse clicks; a hotkey of one's own; quiet in a program
# chosen in the menu, under a real window manager; quiet while another
# program records a microphone; and one copy per session.
# The tone tracker is the Windows typing test's; it comes with the Windows
# builds (tests/linux/windows.cmake), and from here where there are none.
if(NOT TARGET rondu_windows_x86_64)
  add_executable(rondu_tone_track ${CMAKE_CURRENT_LIST_DIR}/../windows/ToneTrack.cpp)
endif()

add_test(NAME rondu_e2e
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e/e2e-test.sh $<TARGET_FILE:rondu> $<TARGET_FILE:rondu_tone_track>)
add_test(NAME rondu_e2e_sni
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e/e2e-test.sh $<TARGET_FILE:rondu> $<TARGET_FILE:rondu_tone_track> --sni)
# A key's own sound, a class release and a variant, heard.
add_test(NAME rondu_e2e_extended
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e/extended-test.sh $<TARGET_FILE:rondu> $<TARGET_FILE:rondu_tone_track>)
# Stereo by key position: left and right told apart on the two-channel sink.
add_test(NAME rondu_e2e_stereo COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e/stereo-test.sh $<TARGET_FILE:rondu>)
# XTest clicks heard with Mouse=1, the wheel not.
add_test(NAME rondu_e2e_mouse
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e/mouse-test.sh $<TARGET_FILE:rondu> $<TARGET_FILE:rondu_tone_track>)
# Hotkey=Ctrl+Alt+M switches the sounds, Ctrl+Shift+F12 no longer does.
add_test(NAME rondu_e2e_hotkey
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e/hotkey-test.sh $<TARGET_FILE:rondu> $<TARGET_FILE:rondu_tone_track>)
# QuietIn= from the menu: the program in front (openbox names it) is silent.
add_test(NAME rondu_e2e_quiet_in
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e/quiet-in-test.sh $<TARGET_FILE:rondu> $<TARGET_FILE:rondu_tone_track>)
# Silent while a null source of the test's own is recorded, heard before and after.
add_test(NAME rondu_e2e_quiet_calls
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e/quiet-calls-test.sh $<TARGET_FILE:rondu> $<TARGET_FILE:rondu_tone_track>)
# A second start asks the running copy for its settings window and ends; a
# killed copy's lock is taken over; other sessions run copies of their own.
add_test(NAME rondu_e2e_one_copy
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e/one-copy-test.sh $<TARGET_FILE:rondu> $<TARGET_FILE:rondu_tone_track>)
# Each press measured at the sink: Device= followed to a second null sink,
# away while it is unloaded and back once it is loaded again; Volume=200
# (6 dB up, a full-scale sound limited, not clipped); Vary=100 and Vary=0.
add_executable(rondu_e2e_sink_tests ${CMAKE_CURRENT_LIST_DIR}/e2e/SinkProgramTest.cpp)
target_include_directories(rondu_e2e_sink_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(rondu_e2e_sink_tests PRIVATE rondu_audio_fixtures GTest::gtest GTest::gtest_main)
target_compile_definitions(rondu_e2e_sink_tests PRIVATE RONDU_BINARY="$<TARGET_FILE:rondu>")
add_dependencies(rondu_e2e_sink_tests rondu)
add_test(NAME rondu_e2e_sink COMMAND rondu_e2e_sink_tests)
# They drive the shared X server's keyboard, pointer and tray, and listen to the one sink.
set_tests_properties(rondu_e2e rondu_e2e_sni rondu_e2e_extended rondu_e2e_stereo rondu_e2e_mouse rondu_e2e_hotkey
                     rondu_e2e_quiet_in rondu_e2e_quiet_calls rondu_e2e_one_copy rondu_e2e_sink PROPERTIES
  LABELS "linux;e2e"
  SKIP_RETURN_CODE 77
  RESOURCE_LOCK "rondu_x_keyboard;rondu_tray;rondu_sink"
  TIMEOUT 600)
