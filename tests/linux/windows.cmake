# The Windows builds' checks (cmake/WindowsBuilds.cmake): both executables
# checked as files, and the x86_64 build run under Wine (scripts/wine-session:
# a private prefix per test, wineserver killed after). The first start of a
# prefix takes a while, hence the long timeouts. Each Wine test runs in a
# desktop session of its own (X server, tray host, null sink), so that it
# shares nothing with the Linux desktop tests and runs beside them.
if(NOT TARGET rondu_windows_x86_64)
  return()
endif()
set(win_tests ${CMAKE_CURRENT_SOURCE_DIR}/windows)
set(win_work ${CMAKE_CURRENT_BINARY_DIR}/windows)
set(win64 ${RONDU_WINDOWS_x86_64_DIR})
set(own_session ${PROJECT_SOURCE_DIR}/scripts/desktop-session bash)

# 32-bit Windows is the program's home: PE32 for i386, system DLLs only, < 1 MB.
add_test(NAME windows_i686_executable
         COMMAND bash ${win_tests}/check-exe.sh i686 ${RONDU_WINDOWS_i686_DIR}/rondu.exe 1048576 ${PROJECT_VERSION})
add_test(NAME windows_x86_64_executable
         COMMAND bash ${win_tests}/check-exe.sh x86_64 ${win64}/rondu.exe 1572864 ${PROJECT_VERSION})

add_test(NAME windows_core_suite
         COMMAND ${own_session} ${win_tests}/wine-test.sh ${win_work}/core ${win64}/rondu_unit_tests.exe)
add_test(NAME windows_raw_key_presses
         COMMAND ${own_session} ${win_tests}/wine-test.sh ${win_work}/raw-keys ${win64}/rondu_win32_tests.exe)
# The settings window's errands: rondu-scheme.exe run as a child, the running
# programs, the Recycle Bin (Wine's is the desktop's trash: one of the test's
# own, not the user's).
add_test(NAME windows_scheme_tool_process
         COMMAND ${own_session} ${win_tests}/wine-test.sh ${win_work}/tool-process ${win64}/rondu_tool_process_tests.exe)
set_tests_properties(windows_scheme_tool_process PROPERTIES ENVIRONMENT XDG_DATA_HOME=${win_work}/tool-process-data)
add_test(NAME windows_capture
         COMMAND ${own_session} ${win_tests}/capture.sh ${win_work}/capture ${win64}/rondu_capture_tests.exe)
add_test(NAME windows_profile_cases
         COMMAND ${own_session} ${win_tests}/wine-test.sh ${win_work}/profile ${win64}/rondu_profile_cases.exe)
add_test(NAME windows_program_smoke
         COMMAND ${own_session} ${win_tests}/smoke.sh ${win_work}/smoke ${win64})
# The tray icon with ShowState on (greyed, the tooltip saying why) and added
# again on the shell's TaskbarCreated.
add_test(NAME windows_program_tray_state
         COMMAND ${own_session} ${win_tests}/tray-state.sh ${win_work}/tray-state ${win64})
set_tests_properties(windows_program_tray_state PROPERTIES TIMEOUT 900 LABELS windows SKIP_RETURN_CODE 77)

# Which sounds typing plays, told apart by their tones in a recording; the
# default mute hotkey and one of the user's own (Hotkey=Ctrl+Alt+M).
add_executable(rondu_tone_track ${win_tests}/ToneTrack.cpp)
add_test(NAME windows_program_typing
         COMMAND ${own_session} ${win_tests}/typing.sh ${win_work}/typing ${win64} $<TARGET_FILE:rondu_tone_track>)
# Instant response: the menu entry, its setting across a restart, typing heard.
add_test(NAME windows_program_instant
         COMMAND ${own_session} ${win_tests}/instant.sh ${win_work}/instant ${win64} $<TARGET_FILE:rondu_tone_track>)
# An extended scheme: a key's own sound and release sounds, and mouse clicks
# (XTest) with their release sounds, the wheel silent; polled and instant.
add_test(NAME windows_program_extended
         COMMAND ${own_session} ${win_tests}/extended.sh ${win_work}/extended ${win64} $<TARGET_FILE:rondu_tone_track>)
# One copy per session: a second rondu.exe asks the running one and ends; a
# killed copy's abandoned mutex is taken over.
add_test(NAME windows_program_one_copy
         COMMAND ${own_session} ${win_tests}/one-copy.sh ${win_work}/one-copy ${win64} $<TARGET_FILE:rondu_tone_track>)
set_tests_properties(windows_program_typing windows_program_instant windows_program_extended windows_program_one_copy
                     PROPERTIES SKIP_RETURN_CODE 77)

# rondu-scheme.exe: static like rondu.exe, and importing every pack format as the Linux tool does.
add_test(NAME windows_i686_scheme_executable
         COMMAND bash ${win_tests}/check-exe.sh i686 ${RONDU_WINDOWS_i686_DIR}/rondu-scheme.exe 3145728 ${PROJECT_VERSION})
add_test(NAME windows_x86_64_scheme_executable
         COMMAND bash ${win_tests}/check-exe.sh x86_64 ${win64}/rondu-scheme.exe 3145728 ${PROJECT_VERSION})
set_tests_properties(windows_i686_scheme_executable windows_x86_64_scheme_executable PROPERTIES LABELS windows)
add_test(NAME windows_scheme_import
         COMMAND ${own_session} ${win_tests}/scheme-import.sh ${win_work}/scheme-import ${win64} $<TARGET_FILE:rondu-scheme>)

set_tests_properties(windows_core_suite windows_raw_key_presses windows_scheme_tool_process windows_profile_cases windows_capture
                     windows_program_smoke windows_program_typing windows_program_instant windows_program_extended
                     windows_program_one_copy windows_scheme_import
                     PROPERTIES TIMEOUT 900 LABELS windows)
set_tests_properties(windows_i686_executable windows_x86_64_executable PROPERTIES LABELS windows)

# The portable player on WASAPI: the media command table shared with the
# Linux suite, the stream's life cycle; then the program and the helper with
# Wine's audio drivers off, falling back to the media control interface.
add_test(NAME windows_player
         COMMAND ${own_session} ${win_tests}/wine-test.sh ${win_work}/player ${win64}/rondu_player_tests.exe)
add_test(NAME windows_player_fallback
         COMMAND ${own_session} ${win_tests}/fallback.sh ${win_work}/fallback ${win64})
set_tests_properties(windows_player windows_player_fallback PROPERTIES TIMEOUT 900 LABELS windows)

# The comforts on the real calls: the Startup shortcut and the full-screen
# query, then the volume heard on the session's null sink at 100 and 50 %.
add_test(NAME windows_comforts
         COMMAND ${own_session} ${win_tests}/wine-test.sh ${win_work}/comforts ${win64}/rondu_comfort_checks.exe)
add_test(NAME windows_comfort_volume
         COMMAND ${own_session} ${win_tests}/comfort-volume.sh ${win_work}/volume ${win64} $<TARGET_FILE:rondu_tone_track>)
set_tests_properties(windows_comfort_volume PROPERTIES SKIP_RETURN_CODE 77)
set_tests_properties(windows_comforts windows_comfort_volume PROPERTIES TIMEOUT 900 LABELS windows)

# The output settings heard on the session's sink and a second null sink
# loaded by the test: the device list, Device= followed as its sink goes and
# comes back, the volume to 200 %, the variation, IAudioClient as the fall
# back, and broken sounds beside the media control interface's.
add_test(NAME windows_output
         COMMAND ${own_session} ${win_tests}/output.sh ${win_work}/output ${win64} $<TARGET_FILE:rondu_tone_track>)
set_tests_properties(windows_output PROPERTIES TIMEOUT 900 LABELS windows SKIP_RETURN_CODE 77)

# Where sounds are held back: the foreground program's name, and a
# microphone in use as the system records it, with and without a capture device.
add_test(NAME windows_quiet_checks
         COMMAND ${own_session} ${win_tests}/quiet-checks.sh ${win_work}/quiet ${win64})
# The program: keys typed into a program listed in QuietIn stay silent and
# are heard elsewhere; with QuietCalls, silent while a microphone is in use.
add_test(NAME windows_program_quiet
         COMMAND ${own_session} ${win_tests}/quiet.sh ${win_work}/quiet-program ${win64} $<TARGET_FILE:rondu_tone_track>)
set_tests_properties(windows_quiet_checks windows_program_quiet PROPERTIES TIMEOUT 900 LABELS windows)
set_tests_properties(windows_program_quiet PROPERTIES SKIP_RETURN_CODE 77)

# The settings window: the menu's entry opens it, a check box and the hotkey
# field (reached with Tab) write the settings file at once, Esc hides it, and
# a pack dropped on it is imported by rondu-scheme.exe and chosen; the
# picture of it is left as settings/settings.png.
add_test(NAME windows_settings
         COMMAND ${own_session} ${win_tests}/settings.sh ${win_work}/settings ${win64})
set_tests_properties(windows_settings PROPERTIES TIMEOUT 900 LABELS windows)
# Its pickers: the quiet programs offered are those with a window (notepad),
# Enter adds a name typed, one none of them has with a note; a chosen device
# that is missing shows by its name.
add_test(NAME windows_settings_pickers
         COMMAND ${own_session} ${win_tests}/pickers.sh ${win_work}/settings-pickers ${win64})
set_tests_properties(windows_settings_pickers PROPERTIES TIMEOUT 900 LABELS windows)
# Its scheme list: one highlight, the scheme in use whenever the list is
# drawn anew; Remove disabled for the current and bundled schemes; an import
# over a scheme of its name asks first.
add_test(NAME windows_scheme_list
         COMMAND ${own_session} ${win_tests}/scheme-list.sh ${win_work}/scheme-list ${win64})
set_tests_properties(windows_scheme_list PROPERTIES TIMEOUT 900 LABELS windows)

# The release zips: README, licence, notices and the shipped settings; the
# x86_64 one, which Wine runs here, also imports a pack with its scheme tool.
foreach(arch IN ITEMS i686 x86_64)
  set(zip_wine)
  if(arch STREQUAL "x86_64")
    set(zip_wine ${PROJECT_SOURCE_DIR}/scripts/wine-session)
  endif()
  add_test(NAME windows_${arch}_zip
           COMMAND bash ${win_tests}/check-zip.sh
                   ${RONDU_WINDOWS_${arch}_DIR}/rondu-${PROJECT_VERSION}-${arch}.zip ${PROJECT_SOURCE_DIR} ${zip_wine})
  set_tests_properties(windows_${arch}_zip PROPERTIES LABELS windows TIMEOUT 900)
endforeach()
# The per-user setup: silent install, the shortcut, the program run from the
# install folder, a reinstall over the user's settings, silent uninstalls.
add_test(NAME windows_setup
         COMMAND ${own_session} ${win_tests}/setup.sh ${win_work}/setup ${win64})
set_tests_properties(windows_setup PROPERTIES TIMEOUT 900 LABELS windows)

# The settings window's layout on every page, in both languages, units, the
# ellipsis, a status line that moves nothing, the access keys, the window at
# 144 dpi; and the About window: the hotkey in use, nothing cut, Esc and
# Enter close it.
add_test(NAME windows_settings_layout
         COMMAND ${own_session} ${win_tests}/settings-layout.sh ${win_work}/settings-layout ${win64})
add_test(NAME windows_about
         COMMAND ${own_session} ${win_tests}/about.sh ${win_work}/about ${win64})
set_tests_properties(windows_settings_layout windows_about PROPERTIES TIMEOUT 900 LABELS windows)
# Every language: each caption of the settings window, About and the menu
# whole in its place, the windows on a 1366x768 screen, Arabic mirrored.
add_test(NAME windows_languages
         COMMAND ${own_session} ${win_tests}/languages.sh ${win_work}/languages ${win64})
set_tests_properties(windows_languages PROPERTIES TIMEOUT 900 LABELS windows)
