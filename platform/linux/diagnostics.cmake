# The one place the Linux parts and the program send their diagnostic lines.
add_library(rondu_linux_diagnostics STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Diagnostics.cpp
)
target_include_directories(rondu_linux_diagnostics PUBLIC ${PROJECT_SOURCE_DIR})
