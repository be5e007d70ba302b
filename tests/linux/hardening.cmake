# The hardening runs, each a build of its own below this build folder:
#  - the libFuzzer targets (fuzz/, built with clang) for a minute each;
#  - the whole Linux suite again, built with AddressSanitizer and
#    UndefinedBehaviorSanitizer (scripts/sanitize). It is the long one: a
#    second build of everything at -O1 on two cores.
# Label "hardening"; the sanitized run leaves these out of its own suite.
set(hardening_scripts ${PROJECT_SOURCE_DIR}/scripts)

find_program(RONDU_FUZZ_CXX NAMES clang++-14 clang++)
if(RONDU_FUZZ_CXX)
  set(fuzz_dir ${CMAKE_BINARY_DIR}/fuzz)
  add_test(NAME hardening_fuzz_build COMMAND ${hardening_scripts}/fuzz --build-only --build-dir ${fuzz_dir})
  set_tests_properties(hardening_fuzz_build PROPERTIES FIXTURES_SETUP rondu_fuzz LABELS hardening TIMEOUT 600)
  foreach(target profile media wave pack)
    add_test(NAME hardening_fuzz_${target}
             COMMAND ${hardening_scripts}/fuzz --no-build --fresh --seconds 60 --build-dir ${fuzz_dir} ${target})
    set_tests_properties(hardening_fuzz_${target} PROPERTIES FIXTURES_REQUIRED rondu_fuzz LABELS hardening TIMEOUT 120)
  endforeach()
else()
  message(STATUS "Rondu: clang++ not found, the fuzz runs are not tested (scripts/deps/hardening.txt)")
endif()

add_test(NAME hardening_sanitized_suite
         COMMAND ${hardening_scripts}/sanitize --build-dir ${CMAKE_BINARY_DIR}/sanitize)
# Its inner run drives the session's keyboard and tray like the desktop tests.
set_tests_properties(hardening_sanitized_suite PROPERTIES
  LABELS hardening TIMEOUT 3600 RESOURCE_LOCK "rondu_x_keyboard;rondu_tray")
