# The profile file and folder listings on Linux: plain POSIX, no library.
add_library(rondu_linux_files STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ProfileFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderListing.cpp
)
target_include_directories(rondu_linux_files PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rondu_linux_files PUBLIC rondu_core)
