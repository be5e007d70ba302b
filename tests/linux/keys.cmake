# The Linux key state: the shared table and words on their own, and the X11
# source against the session's X server (XTest injects the keys).
add_executable(rondu_linux_keys_tests
  ${CMAKE_CURRENT_LIST_DIR}/keys/KeyStateWordsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keys/KeyTableTest.cpp
)
target_link_libraries(rondu_linux_keys_tests PRIVATE rondu_linux_keys GTest::gtest GTest::gtest_main)
rondu_discover_tests(rondu_linux_keys_tests "linux;keys")

find_package(PkgConfig REQUIRED)
pkg_check_modules(RONDU_XTEST REQUIRED IMPORTED_TARGET x11 xtst)
add_executable(rondu_linux_x11_keys_tests ${CMAKE_CURRENT_LIST_DIR}/keys/X11KeySourceTest.cpp)
target_link_libraries(rondu_linux_x11_keys_tests
  PRIVATE rondu_linux_keys PkgConfig::RONDU_XTEST GTest::gtest GTest::gtest_main)
# They toggle Caps Lock and Num Lock of the shared X server and type into it.
rondu_discover_tests(rondu_linux_x11_keys_tests "linux;keys" PROPERTIES RESOURCE_LOCK rondu_x_keyboard)
