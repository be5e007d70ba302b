# The global key state: the physical-key table and the key-state words that
# every Linux key source shares, and the X11 source over XInput 2.
find_package(PkgConfig REQUIRED)
pkg_check_modules(RONDU_X11_KEYS REQUIRED IMPORTED_TARGET x11 xi)

add_library(rondu_linux_keys STATIC
  ${CMAKE_CURRENT_LIST_DIR}/KeySource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyStateWords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11KeySource.cpp
)
target_include_directories(rondu_linux_keys PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(rondu_linux_keys PUBLIC rondu_core PRIVATE PkgConfig::RONDU_X11_KEYS)
