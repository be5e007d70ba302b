# The Debian package as a user gets it: built with cpack, installed with apt
# on this machine, started from its menu entry in a fresh home, typed at, and
# removed again. It installs into the system, so it runs only as root (as CI
# does) and skips elsewhere.
add_test(NAME rondu_package
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/package/package-test.sh
                 ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
set_tests_properties(rondu_package PROPERTIES
  LABELS "linux;package"
  SKIP_RETURN_CODE 77
  # It types on the shared X server, docks in the shared tray and listens to the one sink.
  # Making the package (cpack) is one at a time in a build folder.
  RESOURCE_LOCK "rondu_x_keyboard;rondu_tray;rondu_sink;rondu_cpack"
  # apt may first wait for another apt to finish.
  TIMEOUT 1200)

# The launcher's first-start settings, from the install rules, as any user.
add_test(NAME rondu_launcher_settings
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/package/launcher-test.sh
                 ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}/packaging/sound.ini)
set_tests_properties(rondu_launcher_settings PROPERTIES LABELS "linux;package")

# The tree scripts/run leaves, in a build folder of its own: the settings
# window's import runs the scheme tool from beside the program there.
add_test(NAME rondu_run_tree
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/package/run-tree-test.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/run-tree)
# A plain build: the sanitized suite (scripts/sanitize) leaves it out.
set_tests_properties(rondu_run_tree PROPERTIES LABELS "linux;package;fresh-build" TIMEOUT 1800)

# The package as lintian and appstreamcli judge it.
add_test(NAME rondu_package_lint
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/package/lint-test.sh
                 ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR}/CPackConfig.cmake ${PROJECT_SOURCE_DIR})
set_tests_properties(rondu_package_lint PROPERTIES LABELS "linux;package" SKIP_RETURN_CODE 77 TIMEOUT 600
                     RESOURCE_LOCK rondu_cpack)
