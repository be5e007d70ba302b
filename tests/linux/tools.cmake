# The files tools/Tools.cmake makes: the bundled schemes and the program icon.
if(TARGET rondu_assets)
  add_executable(rondu_assets_tests ${CMAKE_CURRENT_LIST_DIR}/tools/AssetsTest.cpp)
  target_link_libraries(rondu_assets_tests PRIVATE GTest::gtest GTest::gtest_main)
  string(REPLACE ";" "|" schemes "${RONDU_SCHEMES}")
  target_compile_definitions(rondu_assets_tests PRIVATE
    RONDU_TEST_RUNTIME_DIR="${RONDU_RUNTIME_DIR}"
    RONDU_TEST_ICON_DIR="${RONDU_ICON_PNG_DIR}"
    RONDU_TEST_SCHEMES="${schemes}")
  # Building the tests makes the files they read.
  add_dependencies(rondu_assets_tests rondu_assets)
  gtest_discover_tests(rondu_assets_tests DISCOVERY_MODE PRE_TEST)

  # A list-valued property does not survive gtest_discover_tests: the labels
  # are set once CTest has read the discovered names.
  set(tools_labels_script ${CMAKE_CURRENT_BINARY_DIR}/rondu_assets_tests_labels.cmake)
  file(WRITE ${tools_labels_script} [=[
if(rondu_assets_tests_TESTS)
  set_tests_properties(${rondu_assets_tests_TESTS} PROPERTIES LABELS "linux;tools")
endif()
]=])
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${tools_labels_script})
endif()
