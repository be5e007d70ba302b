# Sound packs: the format readers over packs made in memory, and
# rondu-scheme over packs the tests write (libsndfile tones, libzip archives).
add_executable(rondu_packs_tests
  ${CMAKE_CURRENT_LIST_DIR}/packs/DecoderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packs/ImportTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packs/LevelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packs/PackReaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packs/SplitTest.cpp
)
target_include_directories(rondu_packs_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
# The kill and level tests run the program itself; the level test measures
# the bundled schemes too.
string(REPLACE ";" "|" bundled_schemes "${RONDU_SCHEMES}")
target_compile_definitions(rondu_packs_tests PRIVATE RONDU_README="${PROJECT_SOURCE_DIR}/README.md"
                           RONDU_SCHEME_PROGRAM="$<TARGET_FILE:rondu-scheme>"
                           RONDU_TEST_RUNTIME_DIR="${RONDU_RUNTIME_DIR}" RONDU_TEST_SCHEMES="${bundled_schemes}")
add_dependencies(rondu_packs_tests rondu-scheme rondu_assets)
target_link_libraries(rondu_packs_tests PRIVATE rondu_scheme_linux rondu_scheme_portable PkgConfig::RONDU_LIBZIP PkgConfig::RONDU_SNDFILE
                      GTest::gtest GTest::gtest_main)
rondu_discover_tests(rondu_packs_tests "linux;packs")

# The program itself answers.
add_test(NAME rondu_scheme_help COMMAND rondu-scheme --help)
set_tests_properties(rondu_scheme_help PROPERTIES LABELS "linux;packs"
                     PASS_REGULAR_EXPRESSION "usage: rondu-scheme import PACK")
add_test(NAME rondu_scheme_usage_error COMMAND rondu-scheme import)
set_tests_properties(rondu_scheme_usage_error PROPERTIES LABELS "linux;packs" WILL_FAIL TRUE)

# A pack imported into the running program's folder, listed the next time its menu opens and heard.
add_test(NAME rondu_scheme_import_e2e
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/packs/import-e2e.sh
                 $<TARGET_FILE:rondu> $<TARGET_FILE:rondu-scheme> $<TARGET_FILE:rondu_tone_track>)
# It drives the shared X server's keyboard, pointer and tray, and listens to the one sink.
set_tests_properties(rondu_scheme_import_e2e PROPERTIES
  LABELS "linux;packs;e2e"
  SKIP_RETURN_CODE 77
  RESOURCE_LOCK "rondu_x_keyboard;rondu_tray;rondu_sink"
  TIMEOUT 300)

# The README's example against the Debian package it names.
add_test(NAME rondu_scheme_readme_example
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/packs/readme-example.sh ${PROJECT_SOURCE_DIR}/README.md $<TARGET_FILE:rondu-scheme>)
set_tests_properties(rondu_scheme_readme_example PROPERTIES LABELS "linux;packs")
