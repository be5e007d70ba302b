# The Windows program, built with mingw-w64 (see cmake/toolchains): the Win32
# backends under the core, the GUI executable with its resources, the zipped
# release folder, and on request the core suite and the helpers that the
# Wine tests run.
enable_language(RC)

option(RONDU_WIN32_TESTS "Build the core suite and the test helpers for Windows" OFF)
set(RONDU_ICON_ICO "" CACHE FILEPATH "The program icon (.ico); the system's icon when empty")
set(RONDU_SOUND_DIR "" CACHE PATH "The bundled schemes that the release folder carries as sound/")

include(audio/Sources.cmake)
add_library(rondu_win32 STATIC
  ${rondu_audio_sources}
  ui/win32/Win32Toolkit.cpp
  ui/win32/FormControls.cpp
  ui/win32/RawKeyPresses.cpp
  platform/win32/Win32System.cpp
  platform/win32/Win32Comforts.cpp
  platform/win32/WasapiOutput.cpp
  platform/win32/WaveFiles.cpp
  platform/win32/WideText.cpp
)
target_compile_definitions(rondu_win32 PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(rondu_win32 PUBLIC rondu_core winmm shell32 ole32 uuid avrt gdi32 user32)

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
# WAV and Ogg Vorbis decoding with stb_vorbis compiled in, a console program.
# The two header-only libraries come from the build machine's Debian packages
# (nlohmann-json3-dev, libstb-dev), copied into the build so that no other
# host header is on the cross compiler's path.
set(RONDU_HOST_INCLUDE /usr/include CACHE PATH "Where Debian's header-only libraries are installed")
set(host_headers ${CMAKE_CURRENT_BINARY_DIR}/host-headers)
file(COPY ${RONDU_HOST_INCLUDE}/nlohmann DESTINATION ${host_headers})
file(COPY ${RONDU_HOST_INCLUDE}/stb/stb_vorbis.h DESTINATION ${host_headers}/stb)
include(packs/Sources.cmake)
add_executable(rondu-scheme ${rondu_pack_reader_sources} ${rondu_scheme_tool_sources}
               packs/PortableDecoder.cpp packs/win32/main.cpp)
target_include_directories(rondu-scheme PRIVATE ${host_headers})
target_compile_definitions(rondu-scheme PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                           RONDU_VERSION="${PROJECT_VERSION}")
target_link_options(rondu-scheme PRIVATE -municode $<$<CONFIG:Release,MinSizeRel>:-s>)
target_link_libraries(rondu-scheme PRIVATE rondu_core)

# The release folder rondu/ (rondu.exe, rondu-scheme.exe, config/, sound/) and its zip.
set(release_root ${CMAKE_CURRENT_BINARY_DIR}/release)
set(release_zip ${CMAKE_CURRENT_BINARY_DIR}/rondu-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}.zip)
set(copy_sounds ${CMAKE_COMMAND} -E true)
if(RONDU_SOUND_DIR)
  set(copy_sounds ${CMAKE_COMMAND} -E copy_directory ${RONDU_SOUND_DIR} ${release_root}/rondu/sound)
endif()
add_custom_command(OUTPUT ${release_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${release_root}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${release_root}/rondu/config ${release_root}/rondu/sound
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:rondu> ${release_root}/rondu/rondu.exe
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:rondu-scheme> ${release_root}/rondu/rondu-scheme.exe
  COMMAND ${copy_sounds}
  COMMAND ${CMAKE_COMMAND} -E chdir ${release_root} ${CMAKE_COMMAND} -E tar cf ${release_zip} --format=zip rondu
  DEPENDS rondu rondu-scheme
  COMMENT "Zipping the release folder")
add_custom_target(rondu_release ALL DEPENDS ${release_zip})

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
endif()
