# Windows x86_64 with Debian's MinGW-w64 -posix compilers. Every library is a DLL: the LGPL ones
# (libintl, libmpg123, Qt) must stay replaceable, and one rule for all keeps the prefix simple.
set(TESSARIL_DEPS sdl2 freetype pixman mpg123 libintl qtbase googletest mingw-runtime)
set(triple x86_64-w64-mingw32)

set(TESSARIL_CMAKE_ARGS
  -DCMAKE_TOOLCHAIN_FILE=${TESSARIL_CROSS}/windows.cmake
  -DTESSARIL_DEPS_PREFIX=${TESSARIL_DEPS_PREFIX}
  -DCMAKE_INSTALL_PREFIX=${TESSARIL_DEPS_PREFIX}
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON)

set(TESSARIL_CONFIGURE_ENV
  CC=${triple}-gcc-posix CXX=${triple}-g++-posix AR=${triple}-ar RANLIB=${triple}-ranlib
  STRIP=${triple}-strip RC=${triple}-windres WINDRES=${triple}-windres
  CFLAGS=-O2 CXXFLAGS=-O2
  PKG_CONFIG_LIBDIR=${TESSARIL_DEPS_PREFIX}/lib/pkgconfig PKG_CONFIG_PATH=)
set(TESSARIL_CONFIGURE_ARGS
  --host=${triple} --build=x86_64-linux-gnu --enable-shared --disable-static
  --disable-dependency-tracking --disable-silent-rules)
