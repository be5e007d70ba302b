# The decoders and the zip reader of rondu-scheme.exe, cross-built as static
# libraries from Debian's source packages (scripts/fetch-windows-sources
# unpacks them into RONDU_DECODER_SOURCES): libmpg123 (MP3), libFLAC, libopus
# with opusfile over libogg (Opus), libzip over Debian's mingw-w64 zlib.
# Every library is configured as a static library alone: no programs,
# tests, docs, network, crypto or other compressors, so the builds stay short.
# Gives the target rondu_decoders to link.
enable_language(C)
include(ExternalProject)
# The Linux build fetches them once for both architectures
# (cmake/WindowsBuilds.cmake); a Windows build configured on its own fetches
# them into its build folder.
set(RONDU_DECODER_SOURCES "" CACHE PATH "The unpacked Debian source packages (scripts/fetch-windows-sources)")
if(NOT RONDU_DECODER_SOURCES)
  set(RONDU_DECODER_SOURCES ${CMAKE_BINARY_DIR}/decoder-sources)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-windows-sources ${RONDU_DECODER_SOURCES}
                  RESULT_VARIABLE fetched)
  if(NOT fetched EQUAL 0)
    message(FATAL_ERROR "Rondu: the Debian sources of rondu-scheme.exe's decoders could not be fetched")
  endif()
endif()
set(decoders_prefix ${CMAKE_BINARY_DIR}/decoders)
set(triple_root /usr/${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
set(decoder_args -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
                 -DCMAKE_INSTALL_PREFIX=${decoders_prefix} -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF)
if(CMAKE_C_COMPILER_LAUNCHER)
  list(APPEND decoder_args -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER})
endif()

# name SOURCE_SUBDIR PATCH ARGS...: one library's configure, build and install.
function(rondu_decoder name source_subdir patch)
  ExternalProject_Add(decoder_${name}
    SOURCE_DIR ${RONDU_DECODER_SOURCES}/${name}
    SOURCE_SUBDIR ${source_subdir}
    PREFIX ${CMAKE_BINARY_DIR}/decoders-steps/${name}
    CMAKE_ARGS ${decoder_args} ${ARGN}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --parallel 2
    UPDATE_COMMAND "" PATCH_COMMAND ${patch}
    LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)
endfunction()

rondu_decoder(libogg . "" -DINSTALL_DOCS=OFF)
# opus's release tarball lacks the one file that sets the default build type.
rondu_decoder(opus . "${CMAKE_COMMAND};-E;touch;<SOURCE_DIR>/opus_buildtype.cmake" -DOPUS_STACK_PROTECTOR=OFF -DOPUS_BUILD_PROGRAMS=OFF)
rondu_decoder(flac . "" -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF
              -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF)
rondu_decoder(mpg123 ports/cmake "" -DBUILD_PROGRAMS=OFF -DBUILD_LIBOUT123=OFF -DNETWORK=OFF -DNO_ICY=ON)
rondu_decoder(libzip . "" -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
              -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF
              -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF
              -DZLIB_LIBRARY=${triple_root}/lib/libz.a -DZLIB_INCLUDE_DIR=${triple_root}/include)

# opusfile has no CMake build in this version: its four decoding sources
# (not the http reader) are compiled here.
set(opusfile_src ${RONDU_DECODER_SOURCES}/opusfile/src)
add_library(rondu_opusfile STATIC ${opusfile_src}/info.c ${opusfile_src}/internal.c
            ${opusfile_src}/opusfile.c ${opusfile_src}/stream.c)
target_include_directories(rondu_opusfile PUBLIC ${RONDU_DECODER_SOURCES}/opusfile/include
                           ${decoders_prefix}/include ${decoders_prefix}/include/opus)
add_dependencies(rondu_opusfile decoder_libogg decoder_opus)

add_library(rondu_decoders INTERFACE)
add_dependencies(rondu_decoders decoder_flac decoder_mpg123 decoder_libzip)
target_include_directories(rondu_decoders INTERFACE ${decoders_prefix}/include)
# FLAC__NO_DLL: FLAC's headers declare dllimport unless told it is static.
target_compile_definitions(rondu_decoders INTERFACE FLAC__NO_DLL)
target_link_libraries(rondu_decoders INTERFACE rondu_opusfile
  ${decoders_prefix}/lib/libzip.a ${triple_root}/lib/libz.a ${decoders_prefix}/lib/libmpg123.a
  ${decoders_prefix}/lib/libFLAC.a ${decoders_prefix}/lib/libopus.a ${decoders_prefix}/lib/libogg.a
  shlwapi)  # libmpg123 resolves its file names with the system's path calls
