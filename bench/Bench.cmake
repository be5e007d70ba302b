# The benchmarks that scripts/bench runs: the keyboard poll's tick over the
# fake and the X11 key source (Google Benchmark), and a recorder that logs
# when sound reaches the null sink, a key presser over XTest, and the evdev
# source's press-to-play time. Figures only; CTest never runs them.
# Included at the end of the root CMakeLists.txt, or given to a configure as
# -DCMAKE_PROJECT_INCLUDE=bench/Bench.cmake: then it runs right after
# project(), before any target exists, and puts itself off to the end.
if(NOT TARGET rondu_core)
  # A deferred call expands its arguments only when it runs: pass the path now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL include \"${CMAKE_CURRENT_LIST_FILE}\")")
  return()
endif()
if(TARGET rondu_tick_bench OR NOT TARGET rondu_fakes OR NOT TARGET rondu_linux_keys)
  return()
endif()
# Without Google Benchmark the tree still configures; scripts/bench installs it.
find_package(benchmark QUIET)
if(NOT benchmark_FOUND)
  message(STATUS "Rondu: Google Benchmark not found, the benchmarks are not built (scripts/deps/bench.txt)")
  return()
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(RONDU_BENCH_PULSE REQUIRED IMPORTED_TARGET libpulse-simple libpulse)

add_executable(rondu_tick_bench ${CMAKE_CURRENT_LIST_DIR}/TickBench.cpp)
target_link_libraries(rondu_tick_bench PRIVATE rondu_fakes rondu_linux_keys benchmark::benchmark)

add_executable(rondu_onset_log ${CMAKE_CURRENT_LIST_DIR}/OnsetLog.cpp)
target_link_libraries(rondu_onset_log PRIVATE PkgConfig::RONDU_BENCH_PULSE)

pkg_check_modules(RONDU_BENCH_XTEST REQUIRED IMPORTED_TARGET x11 xtst)
add_executable(rondu_key_press ${CMAKE_CURRENT_LIST_DIR}/KeyPress.cpp)
target_link_libraries(rondu_key_press PRIVATE PkgConfig::RONDU_BENCH_XTEST)

add_executable(rondu_idle_floor ${CMAKE_CURRENT_LIST_DIR}/IdleFloor.cpp)

# The evdev source's way to a sound, fed through the fake device folder of its tests.
if(TARGET rondu_linux_evdev AND TARGET rondu_linux_audio)
  add_executable(rondu_evdev_bench ${CMAKE_CURRENT_LIST_DIR}/EvdevBench.cpp)
  target_include_directories(rondu_evdev_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(rondu_evdev_bench PRIVATE rondu_fakes rondu_linux_evdev rondu_linux_audio)
endif()
