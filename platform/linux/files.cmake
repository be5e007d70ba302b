# Folder listings on Linux: plain POSIX, no library; the program and
# rondu-scheme both link them.
add_library(rondu_linux_listing STATIC ${CMAKE_CURRENT_LIST_DIR}/FolderListing.cpp)
target_include_directories(rondu_linux_listing PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rondu_linux_listing PUBLIC rondu_listing)

# The profile file on Linux: plain POSIX, no library.
add_library(rondu_linux_files STATIC ${CMAKE_CURRENT_LIST_DIR}/ProfileFile.cpp)
target_include_directories(rondu_linux_files PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rondu_linux_files PUBLIC rondu_core rondu_linux_listing)
