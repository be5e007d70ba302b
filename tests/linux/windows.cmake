# The Windows builds' checks (cmake/WindowsBuilds.cmake): both executables
# checked as files, and the x86_64 build run under Wine (scripts/wine-session:
# a private prefix per test, wineserver killed after). The first start of a
# prefix takes a while, hence the long timeouts.
if(NOT TARGET rondu_windows_x86_64)
  return()
endif()
set(win_tests ${CMAKE_CURRENT_SOURCE_DIR}/windows)
set(win_work ${CMAKE_CURRENT_BINARY_DIR}/windows)
set(win64 ${RONDU_WINDOWS_x86_64_DIR})

# 32-bit Windows is the program's home: PE32 for i386, system DLLs only, < 1 MB.
add_test(NAME windows_i686_executable
         COMMAND bash ${win_tests}/check-exe.sh i686 ${RONDU_WINDOWS_i686_DIR}/rondu.exe 1048576)
add_test(NAME windows_x86_64_executable
         COMMAND bash ${win_tests}/check-exe.sh x86_64 ${win64}/rondu.exe 1572864)

add_test(NAME windows_core_suite
         COMMAND bash ${win_tests}/wine-test.sh ${win_work}/core ${win64}/rondu_unit_tests.exe)
add_test(NAME windows_raw_key_presses
         COMMAND bash ${win_tests}/wine-test.sh ${win_work}/raw-keys ${win64}/rondu_win32_tests.exe)
add_test(NAME windows_profile_cases
         COMMAND bash ${win_tests}/wine-test.sh ${win_work}/profile ${win64}/rondu_profile_cases.exe)
add_test(NAME windows_program_smoke
         COMMAND bash ${win_tests}/smoke.sh ${win_work}/smoke ${win64})

# Which sounds typing plays, told apart by their tones in a recording.
add_executable(rondu_tone_track ${win_tests}/ToneTrack.cpp)
add_test(NAME windows_program_typing
         COMMAND bash ${win_tests}/typing.sh ${win_work}/typing ${win64} $<TARGET_FILE:rondu_tone_track>)
# Instant response: the menu entry, its setting across a restart, typing heard.
add_test(NAME windows_program_instant
         COMMAND bash ${win_tests}/instant.sh ${win_work}/instant ${win64} $<TARGET_FILE:rondu_tone_track>)
set_tests_properties(windows_program_typing windows_program_instant PROPERTIES SKIP_RETURN_CODE 77)

# rondu-scheme.exe: static like rondu.exe, and importing a WAV pack and an Ogg Vorbis pack.
add_test(NAME windows_i686_scheme_executable
         COMMAND bash ${win_tests}/check-exe.sh i686 ${RONDU_WINDOWS_i686_DIR}/rondu-scheme.exe 3145728)
add_test(NAME windows_x86_64_scheme_executable
         COMMAND bash ${win_tests}/check-exe.sh x86_64 ${win64}/rondu-scheme.exe 3145728)
set_tests_properties(windows_i686_scheme_executable windows_x86_64_scheme_executable PROPERTIES LABELS windows)
add_test(NAME windows_scheme_import
         COMMAND bash ${win_tests}/scheme-import.sh ${win_work}/scheme-import ${win64})

set_tests_properties(windows_core_suite windows_raw_key_presses windows_profile_cases windows_program_smoke windows_program_typing
                     windows_program_instant windows_scheme_import
                     PROPERTIES TIMEOUT 900 LABELS windows)
set_tests_properties(windows_i686_executable windows_x86_64_executable PROPERTIES LABELS windows)

# The portable player on WASAPI: the media command table shared with the
# Linux suite, the stream's life cycle; then the program and the helper with
# Wine's audio drivers off, falling back to the media control interface.
add_test(NAME windows_player
         COMMAND bash ${win_tests}/wine-test.sh ${win_work}/player ${win64}/rondu_player_tests.exe)
add_test(NAME windows_player_fallback
         COMMAND bash ${win_tests}/fallback.sh ${win_work}/fallback ${win64})
set_tests_properties(windows_player windows_player_fallback PROPERTIES TIMEOUT 900 LABELS windows)

# The comforts on the real calls: the Startup shortcut and the full-screen
# query, then the volume heard on the session's null sink at 100 and 50 %.
add_test(NAME windows_comforts
         COMMAND bash ${win_tests}/wine-test.sh ${win_work}/comforts ${win64}/rondu_comfort_checks.exe)
add_test(NAME windows_comfort_volume
         COMMAND bash ${win_tests}/comfort-volume.sh ${win_work}/volume ${win64} $<TARGET_FILE:rondu_tone_track>)
set_tests_properties(windows_comfort_volume PROPERTIES SKIP_RETURN_CODE 77)
set_tests_properties(windows_comforts windows_comfort_volume PROPERTIES TIMEOUT 900 LABELS windows)
