# Cross build for 32-bit Windows with Debian's mingw-w64. The win32 thread
# model: the program's one thread of its own (the sound's render thread,
# audio/win32/WasapiOutput.cpp) uses the Win32 calls, not std::thread, and
# no winpthread comes along.
set(RONDU_MINGW_ARCH i686)
set(RONDU_MINGW_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
