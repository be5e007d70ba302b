# The portable player (audio/) over PulseAudio, with libsndfile decoding, and
# the microphone watch, a client of the same server.
find_package(PkgConfig REQUIRED)
pkg_check_modules(RONDU_PULSE REQUIRED IMPORTED_TARGET GLOBAL libpulse)
pkg_check_modules(RONDU_SNDFILE REQUIRED IMPORTED_TARGET GLOBAL sndfile)

include(${PROJECT_SOURCE_DIR}/audio/Sources.cmake)
add_library(rondu_linux_audio STATIC
  ${rondu_audio_sources}
  ${CMAKE_CURRENT_LIST_DIR}/MicrophoneWatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PulseContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PulseOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaveFiles.cpp
)
target_include_directories(rondu_linux_audio PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rondu_linux_audio PUBLIC rondu_core PRIVATE rondu_linux_diagnostics PkgConfig::RONDU_PULSE PkgConfig::RONDU_SNDFILE)

# Other playback buffer sizes to try, in microseconds (scripts/bench-latency);
# empty keeps the player's own (PulseOutput.cpp).
set(RONDU_PLAYBACK_TARGET_USEC "" CACHE STRING "The player's playback target, whole path (empty: the player's own)")
set(RONDU_PLAYBACK_REFILL_USEC "" CACHE STRING "The player's refill size (empty: the player's own)")
foreach(size IN ITEMS TARGET REFILL)
  if(NOT RONDU_PLAYBACK_${size}_USEC STREQUAL "")
    target_compile_definitions(rondu_linux_audio PRIVATE RONDU_PLAYBACK_${size}_USEC=${RONDU_PLAYBACK_${size}_USEC})
  endif()
endforeach()
