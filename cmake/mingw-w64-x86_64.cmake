# Cross build for 64-bit Windows with MinGW-w64 (posix thread model); the
# results run here under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PSX_MINGW_PREFIX x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${PSX_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PSX_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${PSX_MINGW_PREFIX}-windres)
set(CMAKE_OBJDUMP ${PSX_MINGW_PREFIX}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${PSX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs carry their C and C++ runtime inside, so nothing has to be found on
# a WINEPATH (or next to a player's launcher).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run.sh)
