# The Windows builds' checks (cmake/WindowsBuilds.cmake): both executables
# checked as files, and both builds run under Wine (scripts/wine-session:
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
set_tests_properties(windows_i686_executable windows_x86_64_executable PROPERTIES LABELS windows)

# The Wine tests, for each build: the x86_64 one under the host's Wine, the
# i686 one (named windows_i686_...) under the 32-bit Wine of
# scripts/wine32-root, run by qemu-user, and skipped with the reason where
# that cannot be had (no binfmt_misc).
add_executable(rondu_tone_track ${win_tests}/ToneTrack.cpp)
foreach(arch IN ITEMS x86_64 i686)
  set(bin ${RONDU_WINDOWS_${arch}_DIR})
  if(arch STREQUAL "x86_64")
    set(t windows_)
    set(work ${win_work})
  else()
    set(t windows_i686_)
    set(work ${win_work}/i686)
  endif()
  # The per-user setup: silent install, the shortcut, the program run from the
  # install folder, a reinstall over the user's settings, silent uninstalls.
  add_test(NAME ${t}setup
           COMMAND ${own_session} ${win_tests}/setup.sh ${work}/setup ${bin})
  set_tests_properties(${t}setup PROPERTIES TIMEOUT 900 LABELS windows)

  # The settings window's layout on every page, in both languages, units, the
  # ellipsis, a status line that moves nothing, the access keys, the window at
  # 144 dpi; and the About window: the hotkey in use, nothing cut, Esc and
  # Enter close it.
  add_test(NAME ${t}settings_layout
           COMMAND ${own_session} ${win_tests}/settings-layout.sh ${work}/settings-layout ${bin})
  add_test(NAME ${t}about
           COMMAND ${own_session} ${win_tests}/about.sh ${work}/about ${bin})
  set_tests_properties(${t}settings_layout ${t}about PROPERTIES TIMEOUT 900 LABELS windows)

  add_test(NAME ${t}core_suite
           COMMAND ${own_session} ${win_tests}/wine-test.sh ${work}/core ${bin}/rondu_unit_tests.exe)
  add_test(NAME ${t}raw_key_presses
           COMMAND ${own_session} ${win_tests}/wine-test.sh ${work}/raw-keys ${bin}/rondu_win32_tests.exe)
  # The settings window's errands: rondu-scheme.exe run as a child, the running
  # programs, the Recycle Bin (Wine's is the desktop's trash: one of the test's
  # own, not the user's).
  add_test(NAME ${t}scheme_tool_process
           COMMAND ${own_session} ${win_tests}/wine-test.sh ${work}/tool-process ${bin}/rondu_tool_process_tests.exe)
  set_tests_properties(${t}scheme_tool_process PROPERTIES ENVIRONMENT XDG_DATA_HOME=${work}/tool-process-data)
  # The About window's labels, each measured in its font against itself and
  # the window, with the hotkey line naming every key; at 96 and 144 dpi.
  add_test(NAME ${t}about_labels
           COMMAND ${own_session} ${win_tests}/about-labels.sh ${work}/about-labels ${bin})
  set_tests_properties(${t}about_labels PROPERTIES TIMEOUT 900 LABELS windows)
  add_test(NAME ${t}profile_cases
           COMMAND ${own_session} ${win_tests}/wine-test.sh ${work}/profile ${bin}/rondu_profile_cases.exe)
  # Recording through WASAPI: the inputs, the default one recorded, a refusal.
  add_test(NAME ${t}capture
           COMMAND ${own_session} ${win_tests}/capture.sh ${work}/capture ${bin}/rondu_capture_tests.exe)
  add_test(NAME ${t}program_smoke
           COMMAND ${own_session} ${win_tests}/smoke.sh ${work}/smoke ${bin})
  # The tray icon with ShowState on (greyed, the tooltip saying why) and added
  # again on the shell's TaskbarCreated.
  add_test(NAME ${t}program_tray_state
           COMMAND ${own_session} ${win_tests}/tray-state.sh ${work}/tray-state ${bin})
  set_tests_properties(${t}program_tray_state PROPERTIES TIMEOUT 900 LABELS windows SKIP_RETURN_CODE 77)

  # Which sounds typing plays, told apart by their tones in a recording; the
  # default mute hotkey and one of the user's own (Hotkey=Ctrl+Alt+M).
  add_test(NAME ${t}program_typing
           COMMAND ${own_session} ${win_tests}/typing.sh ${work}/typing ${bin} $<TARGET_FILE:rondu_tone_track>)
  # Instant response: the menu entry, its setting across a restart, typing heard.
  add_test(NAME ${t}program_instant
           COMMAND ${own_session} ${win_tests}/instant.sh ${work}/instant ${bin} $<TARGET_FILE:rondu_tone_track>)
  # An extended scheme: a key's own sound and release sounds, and mouse clicks
  # (XTest) with their release sounds, the wheel silent; polled and instant.
  add_test(NAME ${t}program_extended
           COMMAND ${own_session} ${win_tests}/extended.sh ${work}/extended ${bin} $<TARGET_FILE:rondu_tone_track>)
  # One copy per session: a second rondu.exe asks the running one and ends; a
  # killed copy's abandoned mutex is taken over.
  add_test(NAME ${t}program_one_copy
           COMMAND ${own_session} ${win_tests}/one-copy.sh ${work}/one-copy ${bin} $<TARGET_FILE:rondu_tone_track>)
  set_tests_properties(${t}program_typing ${t}program_instant ${t}program_extended ${t}program_one_copy
                       PROPERTIES SKIP_RETURN_CODE 77)

  # rondu-scheme.exe importing every pack format as the Linux tool does.
  add_test(NAME ${t}scheme_import
           COMMAND ${own_session} ${win_tests}/scheme-import.sh ${work}/scheme-import ${bin} $<TARGET_FILE:rondu-scheme>)

  set_tests_properties(${t}core_suite ${t}raw_key_presses ${t}scheme_tool_process ${t}profile_cases ${t}capture
                       ${t}program_smoke ${t}program_typing ${t}program_instant ${t}program_extended
                       ${t}program_one_copy ${t}scheme_import
                       PROPERTIES TIMEOUT 900 LABELS windows)

  # The portable player on WASAPI: the media command table shared with the
  # Linux suite, the stream's life cycle; then the program and the helper with
  # Wine's audio drivers off, falling back to the media control interface.
  add_test(NAME ${t}player
           COMMAND ${own_session} ${win_tests}/wine-test.sh ${work}/player ${bin}/rondu_player_tests.exe)
  add_test(NAME ${t}player_fallback
           COMMAND ${own_session} ${win_tests}/fallback.sh ${work}/fallback ${bin})
  set_tests_properties(${t}player ${t}player_fallback PROPERTIES TIMEOUT 900 LABELS windows)

  # The comforts on the real calls: the Startup shortcut and the full-screen
  # query, then the volume heard on the session's null sink at 100 and 50 %.
  add_test(NAME ${t}comforts
           COMMAND ${own_session} ${win_tests}/wine-test.sh ${work}/comforts ${bin}/rondu_comfort_checks.exe)
  add_test(NAME ${t}comfort_volume
           COMMAND ${own_session} ${win_tests}/comfort-volume.sh ${work}/volume ${bin} $<TARGET_FILE:rondu_tone_track>)
  set_tests_properties(${t}comfort_volume PROPERTIES SKIP_RETURN_CODE 77)
  set_tests_properties(${t}comforts ${t}comfort_volume PROPERTIES TIMEOUT 900 LABELS windows)

  # The output settings heard on the session's sink and a second null sink
  # loaded by the test: the device list, Device= followed as its sink goes and
  # comes back, the volume to 200 %, the variation, IAudioClient as the fall
  # back, and broken sounds beside the media control interface's.
  add_test(NAME ${t}output
           COMMAND ${own_session} ${win_tests}/output.sh ${work}/output ${bin} $<TARGET_FILE:rondu_tone_track>)
  set_tests_properties(${t}output PROPERTIES TIMEOUT 900 LABELS windows SKIP_RETURN_CODE 77)

  # Where sounds are held back: the foreground program's name, and a
  # microphone in use as the system records it, with and without a capture device.
  add_test(NAME ${t}quiet_checks
           COMMAND ${own_session} ${win_tests}/quiet-checks.sh ${work}/quiet ${bin})
  # The program: keys typed into a program listed in QuietIn stay silent and
  # are heard elsewhere; with QuietCalls, silent while a microphone is in use.
  add_test(NAME ${t}program_quiet
           COMMAND ${own_session} ${win_tests}/quiet.sh ${work}/quiet-program ${bin} $<TARGET_FILE:rondu_tone_track>)
  set_tests_properties(${t}quiet_checks ${t}program_quiet PROPERTIES TIMEOUT 900 LABELS windows)
  set_tests_properties(${t}program_quiet PROPERTIES SKIP_RETURN_CODE 77)

  # The settings window: the menu's entry opens it, a check box and the hotkey
  # field (reached with Tab) write the settings file at once, Esc hides it, and
  # a pack dropped on it is imported by rondu-scheme.exe and chosen; the
  # picture of it is left as settings/settings.png.
  add_test(NAME ${t}settings
           COMMAND ${own_session} ${win_tests}/settings.sh ${work}/settings ${bin})
  set_tests_properties(${t}settings PROPERTIES TIMEOUT 900 LABELS windows)
  # Its pickers: the quiet programs offered are those with a window (notepad),
  # Enter adds a name typed, one none of them has with a note; a chosen device
  # that is missing shows by its name.
  add_test(NAME ${t}settings_pickers
           COMMAND ${own_session} ${win_tests}/pickers.sh ${work}/settings-pickers ${bin})
  set_tests_properties(${t}settings_pickers PROPERTIES TIMEOUT 900 LABELS windows)
  # Its scheme list: one highlight, the scheme in use whenever the list is
  # drawn anew; Remove disabled for the current and bundled schemes; an import
  # over a scheme of its name asks first.
  add_test(NAME ${t}scheme_list
           COMMAND ${own_session} ${win_tests}/scheme-list.sh ${work}/scheme-list ${bin})
  set_tests_properties(${t}scheme_list PROPERTIES TIMEOUT 900 LABELS windows)
  # Every language: each caption of the settings window, About and the menu
  # whole in its place, the windows on a 1366x768 screen, Arabic mirrored.
  add_test(NAME ${t}languages
           COMMAND ${own_session} ${win_tests}/languages.sh ${work}/languages ${bin})
  set_tests_properties(${t}languages PROPERTIES TIMEOUT 900 LABELS windows)
endforeach()
# rondu-scheme.exe: static like rondu.exe.
add_test(NAME windows_i686_scheme_executable
         COMMAND bash ${win_tests}/check-exe.sh i686 ${RONDU_WINDOWS_i686_DIR}/rondu-scheme.exe 3145728 ${PROJECT_VERSION})
add_test(NAME windows_x86_64_scheme_executable
         COMMAND bash ${win_tests}/check-exe.sh x86_64 ${win64}/rondu-scheme.exe 3145728 ${PROJECT_VERSION})
set_tests_properties(windows_i686_scheme_executable windows_x86_64_scheme_executable PROPERTIES LABELS windows)
# The release zips: README, licence, notices and the shipped settings; each
# also imports a pack with its own scheme tool under its Wine.
foreach(arch IN ITEMS i686 x86_64)
  add_test(NAME windows_${arch}_zip
           COMMAND bash ${win_tests}/check-zip.sh ${RONDU_WINDOWS_${arch}_DIR}/rondu-${PROJECT_VERSION}-${arch}.zip
                   ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/scripts/wine-session)
  set_tests_properties(windows_${arch}_zip PROPERTIES LABELS windows TIMEOUT 900)
endforeach()

get_property(all_tests DIRECTORY PROPERTY TESTS)
list(FILTER all_tests INCLUDE REGEX "^windows_i686_")
set_property(TEST ${all_tests} APPEND PROPERTY ENVIRONMENT RONDU_WINE_ARCH=i686)
set_property(TEST ${all_tests} PROPERTY SKIP_RETURN_CODE 77)
