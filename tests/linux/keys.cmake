# The Linux key state: the shared table and words on their own, and the X11
# source against the session's X server (XTest injects the keys).
add_executable(rondu_linux_keys_tests
  ${CMAKE_CURRENT_LIST_DIR}/keys/KeyStateWordsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keys/KeyTableTest.cpp
)
target_link_libraries(rondu_linux_keys_tests PRIVATE rondu_linux_keys GTest::gtest GTest::gtest_main)
gtest_discover_tests(rondu_linux_keys_tests DISCOVERY_MODE PRE_TEST)

find_package(PkgConfig REQUIRED)
pkg_check_modules(RONDU_XTEST REQUIRED IMPORTED_TARGET x11 xtst)
add_executable(rondu_linux_x11_keys_tests ${CMAKE_CURRENT_LIST_DIR}/keys/X11KeySourceTest.cpp)
target_link_libraries(rondu_linux_x11_keys_tests
  PRIVATE rondu_linux_keys PkgConfig::RONDU_XTEST GTest::gtest GTest::gtest_main)
# They toggle Caps Lock and Num Lock of the shared X server and type into it.
gtest_discover_tests(rondu_linux_x11_keys_tests DISCOVERY_MODE PRE_TEST PROPERTIES RESOURCE_LOCK rondu_x_keyboard)

# A list-valued property does not survive gtest_discover_tests: the labels
# are set once CTest has read the discovered names.
set(keys_labels_script ${CMAKE_CURRENT_BINARY_DIR}/rondu_linux_keys_tests_labels.cmake)
file(WRITE ${keys_labels_script} [=[
foreach(suite IN ITEMS rondu_linux_keys_tests_TESTS rondu_linux_x11_keys_tests_TESTS)
  if(${suite})
    set_tests_properties(${${suite}} PROPERTIES LABELS "linux;keys")
  endif()
endforeach()
]=])
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${keys_labels_script})
