# The benchmarks that scripts/bench, scripts/bench-wine, scripts/bench-sound
# and scripts/bench-latency run: the keyboard poll's tick over the fake and
# the X11 key source (Google Benchmark), the media commands' sound start, a
# recorder that logs when sound reaches the null sink, a key presser over
# XTest, and the evdev source's press-to-play time. Figures only; CTest never
# runs them. The root CMakeLists.txt includes this file when RONDU_BENCH is on.
if(NOT RONDU_LINUX OR NOT RONDU_TESTS)
  message(FATAL_ERROR "Rondu: the benchmarks need the Linux program and the test fakes (RONDU_LINUX and RONDU_TESTS on)")
endif()
find_package(benchmark QUIET)
if(NOT benchmark_FOUND)
  message(FATAL_ERROR "Rondu: RONDU_BENCH needs Google Benchmark: install the packages of scripts/deps/bench.txt "
                      "(scripts/install-deps)")
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(RONDU_BENCH_PULSE REQUIRED IMPORTED_TARGET libpulse-simple libpulse)

add_executable(rondu_tick_bench ${CMAKE_CURRENT_LIST_DIR}/TickBench.cpp)
target_link_libraries(rondu_tick_bench PRIVATE rondu_fakes rondu_linux_keys benchmark::benchmark)

# The sound start of the media commands, heard through the audio suite's recorder.
add_executable(rondu_audio_bench ${CMAKE_CURRENT_LIST_DIR}/AudioBench.cpp)
target_link_libraries(rondu_audio_bench PRIVATE rondu_audio rondu_audio_fixtures)

add_executable(rondu_onset_log ${CMAKE_CURRENT_LIST_DIR}/OnsetLog.cpp)
target_link_libraries(rondu_onset_log PRIVATE PkgConfig::RONDU_BENCH_PULSE)

pkg_check_modules(RONDU_BENCH_XTEST REQUIRED IMPORTED_TARGET x11 xtst)
add_executable(rondu_key_press ${CMAKE_CURRENT_LIST_DIR}/KeyPress.cpp)
target_link_libraries(rondu_key_press PRIVATE PkgConfig::RONDU_BENCH_XTEST)

add_executable(rondu_idle_floor ${CMAKE_CURRENT_LIST_DIR}/IdleFloor.cpp)

# The evdev source's way to a sound, fed through the fake device folder of its tests.
add_executable(rondu_evdev_bench ${CMAKE_CURRENT_LIST_DIR}/EvdevBench.cpp)
target_include_directories(rondu_evdev_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(rondu_evdev_bench PRIVATE rondu_fakes rondu_linux_evdev rondu_audio)
