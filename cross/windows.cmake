# CMake toolchain file for Windows x86_64 with Debian's MinGW-w64 compilers, finding libraries
# only in the prefix that `cross/build-deps windows` built (`make windows-deps` prints it):
#   cmake -DCMAKE_TOOLCHAIN_FILE=cross/windows.cmake -DTESSARIL_DEPS_PREFIX=<prefix> ...
# The -posix compilers, since the default thread model rejects std::mutex, std::thread and
# std::async. Qt's build tools (moc, uic, rcc) are the host's Qt 6.4.2, through QT_HOST_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TESSARIL_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TESSARIL_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSARIL_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSARIL_TRIPLE}-windres)

# CMake reads this file again in every try_compile, where only the environment carries over.
if(NOT TESSARIL_DEPS_PREFIX AND DEFINED ENV{TESSARIL_DEPS_PREFIX})
  set(TESSARIL_DEPS_PREFIX "$ENV{TESSARIL_DEPS_PREFIX}")
endif()
if(NOT TESSARIL_DEPS_PREFIX)
  message(FATAL_ERROR "cross/windows.cmake needs -DTESSARIL_DEPS_PREFIX=<prefix> (make windows-deps prints it)")
endif()
set(ENV{TESSARIL_DEPS_PREFIX} "${TESSARIL_DEPS_PREFIX}")

set(CMAKE_FIND_ROOT_PATH /usr/${TESSARIL_TRIPLE} "${TESSARIL_DEPS_PREFIX}")
set(CMAKE_PREFIX_PATH "${TESSARIL_DEPS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees the prefix's .pc files alone, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${TESSARIL_DEPS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The host's Qt tools: Debian's qt6-base-dev-tools, the same version as the Qt built here.
set(QT_HOST_PATH /usr)
file(GLOB TESSARIL_HOST_QT_CMAKE /usr/lib/*-linux-gnu*/cmake/Qt6HostInfo)
if(TESSARIL_HOST_QT_CMAKE)
  list(GET TESSARIL_HOST_QT_CMAKE 0 TESSARIL_HOST_QT_CMAKE)
  get_filename_component(QT_HOST_PATH_CMAKE_DIR "${TESSARIL_HOST_QT_CMAKE}" DIRECTORY)
endif()
