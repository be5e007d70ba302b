# The Windows program, built with mingw-w64 (see cmake/toolchains): the Win32
# backends under the core, the GUI executable with its resources, the zipped
# release folder and the setup program, and on request the core suite and the helpers that the
# Wine tests run.
enable_language(RC)

option(RONDU_WIN32_TESTS "Build the core suite and the test helpers for Windows" OFF)
set(RONDU_ICON_ICO "" CACHE FILEPATH "The program icon (.ico); the system's icon when empty")
set(RONDU_SOUND_DIR "" CACHE PATH "The bundled schemes that the release folder carries as sound/")

# Folder listings with FindFirstFileW, and the text conversion they need:
# the program and rondu-scheme.exe both link them.
add_library(rondu_win32_listing STATIC
  platform/win32/FolderListing.cpp
  platform/win32/WideText.cpp
)
target_compile_definitions(rondu_win32_listing PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(rondu_win32_listing PUBLIC rondu_listing)

include(audio/Sources.cmake)
add_library(rondu_win32 STATIC
  ${rondu_audio_sources}
  ui/win32/Win32Toolkit.cpp
  ui/win32/FormControls.cpp
  ui/win32/RawKeyPresses.cpp
  platform/win32/Win32System.cpp
  platform/win32/Win32Comforts.cpp
  platform/win32/ForegroundProgram.cpp
  platform/win32/MicrophoneWatch.cpp
  platform/win32/WasapiOutput.cpp
  platform/win32/WaveFiles.cpp
)
target_compile_definitions(rondu_win32 PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(rondu_win32 PUBLIC rondu_core rondu_win32_listing winmm shell32 ole32 uuid avrt gdi32 user32 dwmapi)

# Resources: icon, version information, manifest (common controls 6, DPI aware).
set(RONDU_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(RONDU_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(RONDU_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/rondu.manifest)
configure_file(ui/win32/rondu.manifest ${RONDU_MANIFEST} @ONLY)
if(RONDU_ICON_ICO AND EXISTS "${RONDU_ICON_ICO}")
  set(RONDU_ICON_LINE "1 ICON \"${RONDU_ICON_ICO}\"")
else()
  set(RONDU_ICON_LINE "// no icon resource: the program shows the system's application icon")
  message(STATUS "Rondu: no RONDU_ICON_ICO, rondu.exe carries no icon of its own")
endif()
configure_file(ui/win32/rondu.rc.in ${CMAKE_CURRENT_BINARY_DIR}/rondu.rc @ONLY)

add_executable(rondu WIN32 ui/win32/Main.cpp ${CMAKE_CURRENT_BINARY_DIR}/rondu.rc)
target_link_libraries(rondu PRIVATE rondu_win32)
target_link_options(rondu PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/rondu.rc APPEND PROPERTY OBJECT_DEPENDS
             ${RONDU_MANIFEST} ${RONDU_ICON_ICO})

# rondu-scheme.exe: the pack readers and the importer (packs/Sources.cmake),
# a console program that reads folders and zips (libzip) and decodes WAV,
# Ogg Vorbis (stb_vorbis), MP3, FLAC and Opus (cmake/Decoders.cmake), all
# compiled in. The two header-only libraries come from the build machine's
# Debian packages (nlohmann-json3-dev, libstb-dev), copied into the build so
# that no other host header is on the cross compiler's path.
# Of the program it takes only the folder listing (rondu_win32_listing).
set(RONDU_HOST_INCLUDE /usr/include CACHE PATH "Where Debian's header-only libraries are installed")
set(host_headers ${CMAKE_CURRENT_BINARY_DIR}/host-headers)
file(COPY ${RONDU_HOST_INCLUDE}/nlohmann DESTINATION ${host_headers})
file(COPY ${RONDU_HOST_INCLUDE}/stb/stb_vorbis.h DESTINATION ${host_headers}/stb)
include(packs/Sources.cmake)
include(cmake/Decoders.cmake)
add_executable(rondu-scheme ${rondu_pack_reader_sources} ${rondu_scheme_tool_sources}
               packs/PortableDecoder.cpp packs/LibraryDecoders.cpp packs/ZipSource.cpp packs/win32/main.cpp)
target_include_directories(rondu-scheme PRIVATE ${host_headers})
target_compile_definitions(rondu-scheme PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                           RONDU_VERSION="${PROJECT_VERSION}")
target_link_options(rondu-scheme PRIVATE -municode $<$<CONFIG:Release,MinSizeRel>:-s>)
target_link_libraries(rondu-scheme PRIVATE rondu_win32_listing rondu_decoders)

# The release folder rondu/ and its zip: rondu.exe, rondu-scheme.exe, the
# README and the licence (CRLF, for Notepad), licenses/ with the notice of
# every library linked in (all of packaging/notices/*.txt), config/sound.ini
# with the shipped settings, and sound/ with the bundled schemes.
set(release_root ${CMAKE_CURRENT_BINARY_DIR}/release)
set(release_zip ${CMAKE_CURRENT_BINARY_DIR}/rondu-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}.zip)
set(release_texts ${CMAKE_CURRENT_BINARY_DIR}/release-texts)
configure_file(packaging/windows/README.txt.in ${release_texts}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(LICENSE ${release_texts}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
file(GLOB release_notices CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/notices/*.txt)
set(shipped_settings ${PROJECT_SOURCE_DIR}/packaging/sound.ini)
set(copy_sounds ${CMAKE_COMMAND} -E true)
if(RONDU_SOUND_DIR)
  set(copy_sounds ${CMAKE_COMMAND} -E copy_directory ${RONDU_SOUND_DIR} ${release_root}/rondu/sound)
endif()
add_custom_command(OUTPUT ${release_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${release_root}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${release_root}/rondu/config ${release_root}/rondu/sound
          ${release_root}/rondu/licenses
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:rondu> ${release_root}/rondu/rondu.exe
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:rondu-scheme> ${release_root}/rondu/rondu-scheme.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${release_texts}/README.txt ${release_texts}/LICENSE.txt ${release_root}/rondu
  COMMAND ${CMAKE_COMMAND} -E copy ${release_notices} ${release_root}/rondu/licenses
  COMMAND ${CMAKE_COMMAND} -E copy ${shipped_settings} ${release_root}/rondu/config/sound.ini
  COMMAND ${copy_sounds}
  COMMAND ${CMAKE_COMMAND} -E chdir ${release_root} ${CMAKE_COMMAND} -E tar cf ${release_zip} --format=zip rondu
  DEPENDS rondu rondu-scheme ${release_notices} ${shipped_settings}
          ${release_texts}/README.txt ${release_texts}/LICENSE.txt
  COMMENT "Zipping the release folder")
add_custom_target(rondu_release ALL DEPENDS ${release_zip})

# The per-user setup, rondu-<version>-<arch>-setup.exe, from the same release
# folder (packaging/windows/rondu.nsi), made with Debian's nsis.
find_program(RONDU_MAKENSIS makensis)
if(RONDU_MAKENSIS)
  set(setup_exe ${CMAKE_CURRENT_BINARY_DIR}/rondu-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}-setup.exe)
  set(setup_files ${CMAKE_CURRENT_BINARY_DIR}/setup-files.nsh)
  add_custom_command(OUTPUT ${setup_exe}
    COMMAND ${CMAKE_COMMAND} -DRELEASE=${release_root}/rondu -DOUT=${setup_files}
            -P ${PROJECT_SOURCE_DIR}/packaging/windows/NsisFiles.cmake
    COMMAND ${RONDU_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DARCH=${CMAKE_SYSTEM_PROCESSOR}
            -DRELEASE=${release_root}/rondu -DFILES=${setup_files} -DOUTFILE=${setup_exe}
            ${PROJECT_SOURCE_DIR}/packaging/windows/rondu.nsi
    DEPENDS ${release_zip} ${PROJECT_SOURCE_DIR}/packaging/windows/rondu.nsi
            ${PROJECT_SOURCE_DIR}/packaging/windows/NsisFiles.cmake
    COMMENT "Making the setup program"
    VERBATIM)
  add_custom_target(rondu_setup ALL DEPENDS ${setup_exe})
else()
  message(WARNING "Rondu: makensis not found (Debian's nsis, scripts/deps/windows.txt): no setup program")
endif()

if(RONDU_WIN32_TESTS)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(RONDU_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources (Debian's googletest package)")
  add_subdirectory(${RONDU_GTEST_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

  # The core suite as the Linux build runs it, over the same fakes.
  include(tests/unit/Sources.cmake)
  add_executable(rondu_unit_tests ${rondu_unit_sources} ${rondu_fake_sources})
  target_include_directories(rondu_unit_tests PRIVATE tests)
  target_link_libraries(rondu_unit_tests PRIVATE rondu_core gtest gtest_main)

  # The profile case table against the real profile calls.
  add_executable(rondu_profile_cases tests/windows/ProfileCasesMain.cpp)
  target_link_libraries(rondu_profile_cases PRIVATE rondu_win32)

  # The raw keyboard input of the key-press ticks, on the real API.
  add_executable(rondu_win32_tests tests/windows/RawKeyPressesTest.cpp)
  target_link_libraries(rondu_win32_tests PRIVATE rondu_win32 gtest gtest_main)

  # Drives the running program from outside: tray messages, popup keys, typing.
  add_executable(rondu_driver tests/windows/DriverMain.cpp)
  target_compile_definitions(rondu_driver PRIVATE UNICODE _UNICODE)
  target_link_libraries(rondu_driver PRIVATE rondu_win32)

  # The portable player on WASAPI: the shared command table, the stream's
  # life cycle, the fall back to the media control interface.
  add_executable(rondu_player_tests tests/windows/PlayerTest.cpp)
  target_link_libraries(rondu_player_tests PRIVATE rondu_win32 gtest gtest_main)

  # The comforts (start at login, full screen, volume) on the real calls.
  add_executable(rondu_comfort_checks tests/windows/ComfortsMain.cpp)
  target_link_libraries(rondu_comfort_checks PRIVATE rondu_win32)

  # Where sounds are held back: the foreground program, microphones in use.
  add_executable(rondu_quiet_checks tests/windows/QuietChecksMain.cpp)
  target_link_libraries(rondu_quiet_checks PRIVATE rondu_win32)
endif()
