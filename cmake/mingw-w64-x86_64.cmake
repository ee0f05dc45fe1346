# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix threads, so std::thread works).
# Used for the game and for every library scripts/windows.sh builds from source.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QH_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QH_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QH_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QH_MINGW}-windres)
set(CMAKE_AR ${QH_MINGW}-gcc-ar-posix)
set(CMAKE_RANLIB ${QH_MINGW}-gcc-ranlib-posix)

# Libraries and headers come from the mingw sysroot and the prefixes given on the command line
# (CMAKE_PREFIX_PATH, where the cross-built libraries live); programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QH_MINGW} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A PE file's header carries its link time unless told otherwise; without it two builds of one
# commit give the same programs and DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
