# The profile file and folder listings on real files and folders.
add_executable(rondu_linux_files_tests
  ${CMAKE_CURRENT_LIST_DIR}/files/ProfileFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files/FolderListingTest.cpp
)
target_include_directories(rondu_linux_files_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(rondu_linux_files_tests PRIVATE rondu_linux_files GTest::gtest GTest::gtest_main)
gtest_discover_tests(rondu_linux_files_tests DISCOVERY_MODE PRE_TEST)

# gtest_discover_tests flattens list-valued properties, so the two labels are
# set once CTest has read the discovered names.
set(files_labels_script ${CMAKE_CURRENT_BINARY_DIR}/rondu_linux_files_tests_labels.cmake)
file(WRITE ${files_labels_script} [=[
if(rondu_linux_files_tests_TESTS)
  set_tests_properties(${rondu_linux_files_tests_TESTS} PROPERTIES LABELS "linux;files")
endif()
]=])
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${files_labels_script})
