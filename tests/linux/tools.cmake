# The files tools/Tools.cmake makes: the bundled schemes and the program icon;
# and the measure the schemes' sounds are held to.
if(TARGET rondu_assets)
  add_executable(rondu_assets_tests ${CMAKE_CURRENT_LIST_DIR}/tools/AssetsTest.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/tools/KeySoundMeasureTest.cpp)
  target_link_libraries(rondu_assets_tests PRIVATE rondu_keysound_measure GTest::gtest GTest::gtest_main)
  string(REPLACE ";" "|" schemes "${RONDU_SCHEMES}")
  target_compile_definitions(rondu_assets_tests PRIVATE
    RONDU_TEST_RUNTIME_DIR="${RONDU_RUNTIME_DIR}"
    RONDU_TEST_ICON_DIR="${RONDU_ICON_PNG_DIR}"
    RONDU_TEST_SCHEMES="${schemes}")
  # Building the tests makes the files they read.
  add_dependencies(rondu_assets_tests rondu_assets)
  rondu_discover_tests(rondu_assets_tests "linux;tools")
endif()
