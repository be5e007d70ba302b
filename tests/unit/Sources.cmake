# The core suites over the fakes, and the fakes themselves: one list for the
# Linux build (tests/CMakeLists.txt) and the Windows build (tests/windows/CMakeLists.txt).
set(rondu_fake_sources
  ${PROJECT_SOURCE_DIR}/ui/fake/FakeToolkit.cpp
  ${PROJECT_SOURCE_DIR}/platform/fake/FakeSystem.cpp
)
set(rondu_unit_sources
  ${CMAKE_CURRENT_LIST_DIR}/AboutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComfortsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExtendedSchemeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HotkeyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstantTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyboardPollTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyNamesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MouseSoundsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProfileTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuietTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SchemeFileNamesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SchemeMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsWindowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundPlayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundStateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StereoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrayMenuTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WildcardTest.cpp
)
