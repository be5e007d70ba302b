# The program under a changing world (folders, settings folder, spoilt
# sounds) and a long run of key presses through the real media commands into
# a sound server of the test's own, killed and restarted midway.
add_executable(rondu_soak_tests
  ${CMAKE_CURRENT_LIST_DIR}/soak/WhileRunningTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/soak/SoakTest.cpp
)
target_include_directories(rondu_soak_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(rondu_soak_tests
  PRIVATE rondu_linux_audio rondu_linux_files rondu_fakes GTest::gtest GTest::gtest_main)
# Fewer presses than the full 300,000 so CI stays within its time; run the
# binary with RONDU_SOAK_PRESSES unset for the whole soak.
rondu_discover_tests(rondu_soak_tests "linux;soak"
  PROPERTIES ENVIRONMENT "RONDU_SOAK_PRESSES=50000" TIMEOUT 300)
