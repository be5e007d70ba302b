# The portable player (media commands, mix, wave cache): every system's
# build lists these with its own output and wave files.
set(rondu_audio_sources
  ${CMAKE_CURRENT_LIST_DIR}/MediaCommandParse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MediaCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MediaMix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RiffWave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaveCache.cpp
)
