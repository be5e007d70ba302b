# Bad inputs made in code, one table per kind: wave files through the media
# commands, settings files and scheme folder names through the program over
# the real Linux files and folder listings.
add_executable(rondu_badinput_tests
  ${CMAKE_CURRENT_LIST_DIR}/badinput/BadWavesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/badinput/BadProfilesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/badinput/BadSchemeNamesTest.cpp
)
target_include_directories(rondu_badinput_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(rondu_badinput_tests
  PRIVATE rondu_audio rondu_linux_files rondu_fakes GTest::gtest GTest::gtest_main)
# The bad waves go through the media commands into the session's sink.
rondu_discover_tests(rondu_badinput_tests "linux;badinput" PROPERTIES RESOURCE_LOCK rondu_sink)
