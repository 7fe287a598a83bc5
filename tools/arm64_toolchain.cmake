# Cross-compiles for arm64 Linux with Debian's aarch64 GCC against the sysroot that
# tools/test-arm64 unpacks (-DBALLGAME_SYSROOT=...); programs and tests run under qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
# try_compile projects read this file again and need the sysroot too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BALLGAME_SYSROOT)
if(NOT BALLGAME_SYSROOT OR NOT IS_DIRECTORY "${BALLGAME_SYSROOT}/usr/include")
    message(FATAL_ERROR "BALLGAME_SYSROOT='${BALLGAME_SYSROOT}' is not an arm64 sysroot "
                        "(tools/test-arm64 makes one)")
endif()

set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_SYSROOT "${BALLGAME_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${BALLGAME_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_SYSROOT_DIR} "${BALLGAME_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${BALLGAME_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${BALLGAME_SYSROOT}/usr/share/pkgconfig")

# -L: the guest's loader and libraries come from the sysroot.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L "${BALLGAME_SYSROOT}")
