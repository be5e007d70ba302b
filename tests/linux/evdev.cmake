# The evdev key source fed recorded input_event streams through pipes in a
# fake device folder, and the choices of key source and display for the session.
add_executable(rondu_linux_evdev_tests
  ${CMAKE_CURRENT_LIST_DIR}/evdev/DisplayChoiceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/evdev/EvdevKeySourceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/evdev/KeySourceChoiceTest.cpp
)
target_include_directories(rondu_linux_evdev_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(rondu_linux_evdev_tests PRIVATE rondu_linux_evdev GTest::gtest GTest::gtest_main)
rondu_discover_tests(rondu_linux_evdev_tests "linux;keys")
