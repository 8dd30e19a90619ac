# 32-bit ARM Linux, hard-float (Debian's arm-linux-gnueabihf cross compiler and sysroot). Programs
# built with it run on this machine under qemu-user; ctest and the test runners start them through
# CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(VS_CROSS_TRIPLE arm-linux-gnueabihf)
set(VS_CROSS_SYSROOT /usr/${VS_CROSS_TRIPLE})

set(CMAKE_C_COMPILER ${VS_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VS_CROSS_TRIPLE}-g++)

# Libraries and headers come from the cross sysroot (and from roots given with
# -DCMAKE_FIND_ROOT_PATH, such as an installed copy of this library) only; build tools (bison,
# perl, python) from the build machine.
if(NOT VS_CROSS_SYSROOT IN_LIST CMAKE_FIND_ROOT_PATH)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VS_CROSS_SYSROOT})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(VS_QEMU_ARM qemu-arm REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VS_QEMU_ARM} -L ${VS_CROSS_SYSROOT})
