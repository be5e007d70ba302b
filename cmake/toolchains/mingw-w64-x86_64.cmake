# Cross build for 64-bit Windows with Debian's mingw-w64. The posix thread
# model, because GoogleTest (built here for the Wine tests) needs std::mutex;
# winpthread is linked statically, so no DLL comes along.
set(RONDU_MINGW_ARCH x86_64)
set(RONDU_MINGW_THREADS posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
