# The Windows programs, cross-built with mingw-w64 beside the Linux build:
# each architecture configures this same source tree with its toolchain file
# (cmake/toolchains) as an ExternalProject and builds rondu.exe, its zipped
# release folder and its setup program, and the core suite and the helpers
# that tests/linux/windows.cmake runs under Wine: the x86_64 ones under the
# host's Wine, the i686 ones under a 32-bit Wine in an i386 root of its own
# (scripts/wine32-root), since this kernel runs no 32-bit code itself.
#
# On by default where mingw-w64 is installed; asked for without it, the
# configure stops.
find_program(RONDU_MINGW_I686 i686-w64-mingw32-g++-win32)
find_program(RONDU_MINGW_X86_64 x86_64-w64-mingw32-g++-posix)
if(RONDU_MINGW_I686 AND RONDU_MINGW_X86_64)
  set(mingw_found ON)
else()
  set(mingw_found OFF)
endif()
if(NOT DEFINED CACHE{RONDU_WINDOWS} AND NOT mingw_found)
  message(STATUS "Rondu: mingw-w64 not found, the Windows programs are not built (scripts/deps/windows.txt)")
endif()
option(RONDU_WINDOWS "Cross-build the Windows programs with mingw-w64" ${mingw_found})
if(NOT RONDU_WINDOWS)
  return()
endif()
if(NOT mingw_found)
  message(FATAL_ERROR "Rondu: mingw-w64 not found for the Windows programs: install the packages of "
                      "scripts/deps/windows.txt (scripts/install-deps), or configure with -DRONDU_WINDOWS=OFF")
endif()
include(ExternalProject)

set(windows_args -DCMAKE_BUILD_TYPE=Release -DRONDU_TESTS=OFF)
if(RONDU_ICON_ICO)
  list(APPEND windows_args -DRONDU_ICON_ICO=${RONDU_ICON_ICO})
endif()
list(APPEND windows_args -DRONDU_CAPTIONS_DIR=${RONDU_CAPTIONS_DIR})
if(RONDU_RUNTIME_DIR)
  list(APPEND windows_args -DRONDU_SOUND_DIR=${RONDU_RUNTIME_DIR}/sound)
endif()

# The icon and the bundled schemes come from the host tools' custom targets
# (tools/Tools.cmake, included before this file): build those first.
get_property(root_targets DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
set(asset_depends)
foreach(t IN LISTS root_targets)
  get_target_property(type ${t} TYPE)
  if(type STREQUAL "UTILITY")
    list(APPEND asset_depends DEPENDS ${t})
  endif()
endforeach()

# The Debian source packages of rondu-scheme.exe's decoders, fetched and
# unpacked once for both architectures (cmake/Decoders.cmake builds them).
set(decoder_sources ${CMAKE_BINARY_DIR}/windows/sources)
add_custom_command(OUTPUT ${decoder_sources}/fetched.txt
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-windows-sources ${decoder_sources}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/windows-sources.txt
  COMMENT "Fetching the Debian sources of rondu-scheme.exe's decoders")
add_custom_target(rondu_windows_sources DEPENDS ${decoder_sources}/fetched.txt)
list(APPEND windows_args -DRONDU_DECODER_SOURCES=${decoder_sources})
list(APPEND asset_depends DEPENDS rondu_windows_sources)

foreach(arch IN ITEMS i686 x86_64)
  set(RONDU_WINDOWS_${arch}_DIR ${CMAKE_BINARY_DIR}/windows/${arch})
  ExternalProject_Add(rondu_windows_${arch}
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    PREFIX ${CMAKE_BINARY_DIR}/windows/${arch}-steps
    BINARY_DIR ${RONDU_WINDOWS_${arch}_DIR}
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchains/mingw-w64-${arch}.cmake
               ${windows_args} -DRONDU_WIN32_TESTS=ON
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    ${asset_depends})
endforeach()
