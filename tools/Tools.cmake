# Host tools that make the bundled sound schemes and the program icon at build
# time, and the runtime folder the program runs in:
#   ${RONDU_RUNTIME_DIR}/sound/<scheme>/{letter,space,enter,backspace,bell}.wav,
#     a mouse button's {mouse,mouse-up}.wav and, where the recipe has them,
#     releases (letter-up.wav ...) and variants (letter-2.wav ...)
#   ${RONDU_RUNTIME_DIR}/config/            (scripts/run puts the shipped sound.ini there)
#   ${RONDU_ICON_PNG_DIR}/rondu-{16,32,48,64,128}.png and ${RONDU_ICON_ICO}, and
#     the dimmed look the tray shows while sounds are off: rondu-dimmed-*.png
#     (RONDU_DIMMED_ICON_PNGS) and ${RONDU_DIMMED_ICON_ICO}
# A cross build skips this file: its tools would not run on the build machine,
# so the host build makes the files and passes these paths over.
if(CMAKE_CROSSCOMPILING)
  return()
endif()

add_executable(rondu_wavesynth ${CMAKE_CURRENT_LIST_DIR}/WaveSynth.cpp)
# It names the files as the player reads them (schemes/SchemeFileNames in
# rondu_listing) and writes them with the player's WAVE writer.
target_link_libraries(rondu_wavesynth PRIVATE rondu_listing rondu_audio_files)
add_executable(rondu_icongen ${CMAKE_CURRENT_LIST_DIR}/IconGen.cpp)
# How much a sound measures like a recorded key press; the table of docs/sounds.md.
add_library(rondu_keysound_measure STATIC ${CMAKE_CURRENT_LIST_DIR}/KeySoundMeasure.cpp)
target_include_directories(rondu_keysound_measure PUBLIC ${CMAKE_CURRENT_LIST_DIR} PRIVATE ${PROJECT_SOURCE_DIR})
# It reads the files with the player's RIFF reader.
target_link_libraries(rondu_keysound_measure PRIVATE rondu_audio_files)
add_executable(rondu_keysound ${CMAKE_CURRENT_LIST_DIR}/KeySoundTable.cpp)
target_link_libraries(rondu_keysound PRIVATE rondu_keysound_measure)

set(RONDU_RUNTIME_DIR ${CMAKE_BINARY_DIR}/runtime)
set(RONDU_ICON_PNG_DIR ${CMAKE_BINARY_DIR}/icons)
set(RONDU_ICON_ICO ${RONDU_ICON_PNG_DIR}/rondu.ico)
set(RONDU_DIMMED_ICON_ICO ${RONDU_ICON_PNG_DIR}/rondu-dimmed.ico)
set(pngs "")
set(dimmed_pngs "")
foreach(pixels IN ITEMS 16 32 48 64 128)
  list(APPEND pngs ${RONDU_ICON_PNG_DIR}/rondu-${pixels}.png)
  list(APPEND dimmed_pngs ${RONDU_ICON_PNG_DIR}/rondu-dimmed-${pixels}.png)
endforeach()
set(RONDU_ICON_PNGS ${pngs})
set(RONDU_DIMMED_ICON_PNGS ${dimmed_pngs})
# The first scheme is the default the program falls back to.
set(RONDU_SCHEMES "IncrediMail" "Typewriter" "Soft Keys")
# Cached as well, for builds configured from another project.
foreach(var IN ITEMS RONDU_RUNTIME_DIR RONDU_ICON_PNG_DIR RONDU_ICON_ICO RONDU_ICON_PNGS RONDU_DIMMED_ICON_ICO
                    RONDU_DIMMED_ICON_PNGS RONDU_SCHEMES)
  set(${var} "${${var}}" CACHE INTERNAL "Made by tools/Tools.cmake")
endforeach()

set(asset_dir ${PROJECT_SOURCE_DIR}/assets)
set(asset_outputs)
foreach(scheme IN LISTS RONDU_SCHEMES)
  # Recipe files are named without capitals or spaces: "Soft Keys" -> soft-keys.recipe.
  string(TOLOWER "${scheme}" recipe_name)
  string(REPLACE " " "-" recipe_name "${recipe_name}")
  set(recipe ${asset_dir}/schemes/${recipe_name}.recipe)
  set(folder "${RONDU_RUNTIME_DIR}/sound/${scheme}")
  set(waves)
  foreach(sound IN ITEMS letter space enter backspace bell mouse mouse-up)
    list(APPEND waves "${folder}/${sound}.wav")
  endforeach()
  # The recipe decides which files beyond the five a scheme has (releases,
  # variants), so a stamp stands for the folder, kept outside sound/ where
  # it would be installed; the folder is made afresh, so a sound the recipe
  # drops goes too.
  set(stamp "${CMAKE_BINARY_DIR}/scheme-stamps/${recipe_name}.stamp")
  add_custom_command(
    OUTPUT ${stamp}
    BYPRODUCTS ${waves}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder} ${CMAKE_BINARY_DIR}/scheme-stamps
    COMMAND rondu_wavesynth ${recipe} ${folder}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS rondu_wavesynth ${recipe}
    COMMENT "Synthesizing the sound scheme ${scheme}"
    VERBATIM)
  list(APPEND asset_outputs ${stamp})
endforeach()

add_custom_command(
  OUTPUT ${RONDU_ICON_PNGS} ${RONDU_ICON_ICO} ${RONDU_DIMMED_ICON_PNGS} ${RONDU_DIMMED_ICON_ICO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RONDU_ICON_PNG_DIR}
  COMMAND rondu_icongen ${asset_dir}/icon.txt ${RONDU_ICON_PNG_DIR}
  DEPENDS rondu_icongen ${asset_dir}/icon.txt
  COMMENT "Drawing the program icon"
  VERBATIM)
list(APPEND asset_outputs ${RONDU_ICON_PNGS} ${RONDU_ICON_ICO} ${RONDU_DIMMED_ICON_PNGS} ${RONDU_DIMMED_ICON_ICO})

add_custom_target(rondu_assets ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RONDU_RUNTIME_DIR}/config
  DEPENDS ${asset_outputs}
  VERBATIM)
