# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix-thread
# compilers, whose C++ runtime has std::thread), running the built programs
# under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORAMIQ_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORAMIQ_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORAMIQ_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ORAMIQ_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ORAMIQ_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host's pkg-config files describe Linux libraries: none of them serve.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${ORAMIQ_MINGW_TRIPLET}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Programs that need no DLL beside them: wine finds nothing else, and a copy
# to a Windows machine runs as it is.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(ORAMIQ_WINE NAMES wine wine64)
if(ORAMIQ_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORAMIQ_WINE})
endif()
