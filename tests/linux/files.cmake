# The profile file, folder listings, the autostart entry and the one-copy
# lock and socket on real files and folders.
add_executable(rondu_linux_files_tests
  ${CMAKE_CURRENT_LIST_DIR}/files/ProfileFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/FolderListingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/AutostartTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/SingleInstanceTest.cpp
)
target_include_directories(rondu_linux_files_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(rondu_linux_files_tests PRIVATE rondu_linux_files rondu_linux_session rondu_linux_instance GTest::gtest GTest::gtest_main)
rondu_discover_tests(rondu_linux_files_tests "linux;files")
