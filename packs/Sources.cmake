# The pack readers and the importer, the same on Linux and Windows
# (packs/CMakeLists.txt): pure C++ over nlohmann-json.
set(rondu_pack_reader_sources
  ${CMAKE_CURRENT_LIST_DIR}/Audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Bucklespring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Json.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mechvibes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MechvibesDX.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackPaths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReadPack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Roles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Thock.cpp
)
set(rondu_scheme_tool_sources
  ${CMAKE_CURRENT_LIST_DIR}/FolderSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Import.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Loudness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SchemeTool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SchemeWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Onsets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Split.cpp
)
