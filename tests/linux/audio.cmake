# The media commands: parsing and decoding on their own, playback against the
# session's PulseAudio null sink (run under scripts/desktop-session); the
# microphone watch against a server of its own.
find_package(PkgConfig REQUIRED)
pkg_check_modules(RONDU_PULSE_SIMPLE REQUIRED IMPORTED_TARGET libpulse-simple)

# Test tones and the sink recorder, shared with the sound bench (bench/Bench.cmake).
add_library(rondu_audio_fixtures STATIC ${CMAKE_CURRENT_LIST_DIR}/audio/AudioFixtures.cpp)
target_include_directories(rondu_audio_fixtures PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(rondu_audio_fixtures PUBLIC PkgConfig::RONDU_PULSE_SIMPLE PkgConfig::RONDU_SNDFILE)

add_executable(rondu_audio_tests
  ${CMAKE_CURRENT_LIST_DIR}/audio/CaptureTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio/ChosenSinkTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio/MediaCommandParseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio/MediaCommandsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio/MediaMixTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio/MediaServerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio/MicrophoneWatchTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio/RiffWaveTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio/VariationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio/WaveCacheTest.cpp
)
target_link_libraries(rondu_audio_tests PRIVATE rondu_audio rondu_linux_pulse rondu_base rondu_audio_fixtures
                      PkgConfig::RONDU_PULSE PkgConfig::RONDU_SNDFILE GTest::gtest GTest::gtest_main)
# Another program's level meter or corked recording, for the microphone watch's test.
add_executable(rondu_stream_recorder ${CMAKE_CURRENT_LIST_DIR}/audio/StreamRecorder.cpp)
target_link_libraries(rondu_stream_recorder PRIVATE PkgConfig::RONDU_PULSE)
target_compile_definitions(rondu_audio_tests PRIVATE RONDU_STREAM_RECORDER="$<TARGET_FILE:rondu_stream_recorder>")
add_dependencies(rondu_audio_tests rondu_stream_recorder)
# The playback tests record the session's null sink: nothing else may play into it meanwhile.
gtest_discover_tests(rondu_audio_tests DISCOVERY_MODE PRE_TEST PROPERTIES RESOURCE_LOCK rondu_sink)

# The player on PipeWire's pulse server, in a PipeWire session of the test's
# own: nothing of the desktop session's is used, so it needs no lock.
add_executable(rondu_pipewire_tests ${CMAKE_CURRENT_LIST_DIR}/audio/PipeWireTest.cpp)
target_link_libraries(rondu_pipewire_tests PRIVATE rondu_audio rondu_linux_pulse rondu_base
                      rondu_audio_fixtures GTest::gtest GTest::gtest_main)
add_test(NAME rondu_pipewire
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/audio/pipewire-test.sh $<TARGET_FILE:rondu_pipewire_tests>)
set_tests_properties(rondu_pipewire PROPERTIES LABELS "linux;audio" TIMEOUT 120)

# gtest_discover_tests flattens a list-valued LABELS, so both labels are set
# once CTest has read the discovered names.
set(audio_labels_script ${CMAKE_CURRENT_BINARY_DIR}/rondu_audio_tests_labels.cmake)
file(WRITE ${audio_labels_script} [=[
if(rondu_audio_tests_TESTS)
  set_tests_properties(${rondu_audio_tests_TESTS} PROPERTIES LABELS "linux;audio")
endif()
]=])
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${audio_labels_script})
