# The hardening runs, each a build of its own below this build folder:
#  - the libFuzzer targets (fuzz/, built with clang) for a minute each;
#  - the whole Linux suite again, built with AddressSanitizer and
#    UndefinedBehaviorSanitizer (scripts/sanitize). It is the long one: a
#    second build at -O1 on two cores, of what that suite runs.
# Label "hardening"; the sanitized run leaves these out of its own suite.
# Run side by side (ctest --parallel 2), the sanitized build and suite are
# the longest way to the end, so the build starts first (COST) and the fuzz
# build waits for it (DEPENDS); each build takes one test's slot while the
# desktop tests go on in the other, and builds and fuzzers run niced, so
# that tests beside them that count time or memory keep their CPU.
set(hardening_scripts ${PROJECT_SOURCE_DIR}/scripts)
set(niced nice -n 19)

find_program(RONDU_FUZZ_CXX NAMES clang++-14 clang++)
if(RONDU_FUZZ_CXX)
  set(fuzz_dir ${CMAKE_BINARY_DIR}/fuzz)
  add_test(NAME hardening_fuzz_build COMMAND ${niced} ${hardening_scripts}/fuzz --build-only --build-dir ${fuzz_dir})
  set_tests_properties(hardening_fuzz_build PROPERTIES
    FIXTURES_SETUP rondu_fuzz LABELS hardening TIMEOUT 600 DEPENDS hardening_sanitized_build)
  foreach(target profile media wave pack decoder keylog)
    add_test(NAME hardening_fuzz_${target}
             COMMAND ${niced} ${hardening_scripts}/fuzz --no-build --fresh --seconds 60 --build-dir ${fuzz_dir} ${target})
    set_tests_properties(hardening_fuzz_${target} PROPERTIES FIXTURES_REQUIRED rondu_fuzz LABELS hardening TIMEOUT 120)
  endforeach()
else()
  message(STATUS "Rondu: clang++ not found, the fuzz runs are not tested (scripts/deps/hardening.txt)")
endif()

add_test(NAME hardening_sanitized_build
         COMMAND ${niced} ${hardening_scripts}/sanitize --build-only --build-dir ${CMAKE_BINARY_DIR}/sanitize)
set_tests_properties(hardening_sanitized_build PROPERTIES
  FIXTURES_SETUP rondu_sanitized LABELS hardening TIMEOUT 2400 COST 1000)
add_test(NAME hardening_sanitized_suite
         COMMAND ${hardening_scripts}/sanitize --no-build --build-dir ${CMAKE_BINARY_DIR}/sanitize)
# Its inner run drives the session's keyboard and tray and uses its sink like the desktop tests.
set_tests_properties(hardening_sanitized_suite PROPERTIES
  FIXTURES_REQUIRED rondu_sanitized LABELS hardening TIMEOUT 3600 COST 900
  RESOURCE_LOCK "rondu_x_keyboard;rondu_tray;rondu_sink")
