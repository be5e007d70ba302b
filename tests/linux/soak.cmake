# The program under a changing world (folders, settings folder, spoilt
# sounds) and a long run of key presses through the real media commands into
# a sound server of the test's own, killed and restarted midway.
add_executable(rondu_soak_tests
  ${CMAKE_CURRENT_LIST_DIR}/soak/WhileRunningTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/soak/SoakTest.cpp
)
target_include_directories(rondu_soak_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(rondu_soak_tests
  PRIVATE rondu_audio rondu_linux_files rondu_fakes GTest::gtest GTest::gtest_main)
# The whole soak, 300,000 presses paced one a millisecond, takes about five
# minutes; RONDU_SOAK_PRESSES shortens it for a run by hand.
rondu_discover_tests(rondu_soak_tests "linux;soak" PROPERTIES TIMEOUT 1200)
# The changing-world tests play into the session's sink; the soak has a server
# of its own and, the longest test of the suite, starts first.
set(soak_script ${CMAKE_CURRENT_BINARY_DIR}/rondu_soak_tests_sharing.cmake)
file(WRITE ${soak_script} [=[
foreach(test IN LISTS rondu_soak_tests_TESTS)
  if(test MATCHES "^WhileRunning\\.")
    set_tests_properties(${test} PROPERTIES RESOURCE_LOCK rondu_sink)
  else()
    set_tests_properties(${test} PROPERTIES COST 300)
  endif()
endforeach()
]=])
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${soak_script})
