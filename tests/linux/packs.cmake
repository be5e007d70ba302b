# Sound packs: the format readers over packs made in memory.
add_executable(rondu_packs_tests
  ${CMAKE_CURRENT_LIST_DIR}/packs/PackReaderTest.cpp
)
target_link_libraries(rondu_packs_tests PRIVATE rondu_packs GTest::gtest GTest::gtest_main)
rondu_discover_tests(rondu_packs_tests "linux;packs")
