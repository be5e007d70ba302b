# The caption tables, made from the translation files at build time:
#   ${RONDU_CAPTIONS_DIR}/app/CaptionFields.h    the caption structs (po/rondu.pot)
#   ${RONDU_CAPTIONS_DIR}/app/CaptionTables.cpp  a table per language (po/LINGUAS, po/*.po)
# The generator is a host tool: a cross build takes the host build's files,
# passed over as RONDU_CAPTIONS_DIR (cmake/WindowsBuilds.cmake).
set(po_dir ${CMAKE_CURRENT_LIST_DIR})
if(CMAKE_CROSSCOMPILING)
  set(RONDU_CAPTIONS_DIR "" CACHE PATH "The host build's caption tables (po/Captions.cmake)")
  if(NOT EXISTS "${RONDU_CAPTIONS_DIR}/app/CaptionTables.cpp")
    message(FATAL_ERROR "Rondu: a cross build takes its caption tables from a host build: configure with "
                        "-DRONDU_CAPTIONS_DIR=HOST_BUILD/captions after building its target rondu_captions")
  endif()
  return()
endif()

add_library(rondu_po STATIC ${PROJECT_SOURCE_DIR}/tools/PoCatalog.cpp)
target_include_directories(rondu_po PUBLIC ${PROJECT_SOURCE_DIR}/tools)
add_executable(rondu_captiontables ${PROJECT_SOURCE_DIR}/tools/CaptionTables.cpp)
target_link_libraries(rondu_captiontables PRIVATE rondu_po)

set(RONDU_CAPTIONS_DIR ${CMAKE_BINARY_DIR}/captions CACHE INTERNAL "Made by po/Captions.cmake")
file(GLOB translations CONFIGURE_DEPENDS ${po_dir}/*.po)
add_custom_command(
  OUTPUT ${RONDU_CAPTIONS_DIR}/app/CaptionFields.h ${RONDU_CAPTIONS_DIR}/app/CaptionTables.cpp
  COMMAND rondu_captiontables ${po_dir}/rondu.pot ${po_dir}/LINGUAS ${po_dir} ${RONDU_CAPTIONS_DIR}
  DEPENDS rondu_captiontables ${po_dir}/rondu.pot ${po_dir}/LINGUAS ${translations}
  COMMENT "Making the caption tables from the translation files"
  VERBATIM)
add_custom_target(rondu_captions DEPENDS ${RONDU_CAPTIONS_DIR}/app/CaptionFields.h
                                         ${RONDU_CAPTIONS_DIR}/app/CaptionTables.cpp)
