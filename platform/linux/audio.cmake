# The portable player (audio/) over PulseAudio, with libsndfile decoding.
find_package(PkgConfig REQUIRED)
pkg_check_modules(RONDU_PULSE REQUIRED IMPORTED_TARGET GLOBAL libpulse)
pkg_check_modules(RONDU_SNDFILE REQUIRED IMPORTED_TARGET GLOBAL sndfile)

include(${PROJECT_SOURCE_DIR}/audio/Sources.cmake)
add_library(rondu_linux_audio STATIC
  ${rondu_audio_sources}
  ${CMAKE_CURRENT_LIST_DIR}/PulseOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaveFiles.cpp
)
target_include_directories(rondu_linux_audio PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rondu_linux_audio PUBLIC rondu_core PRIVATE PkgConfig::RONDU_PULSE PkgConfig::RONDU_SNDFILE)
