# The browser, with Debian's Emscripten: every library static (a page links one program), built
# without threads, SIMD or dynamic loading, which the page does not have. The CMake libraries get
# cross/web.cmake (what emcmake passes, plus the prefix); the configure scripts run under
# emconfigure with the prefix's pkg-config files.
set(TESSARIL_DEPS sdl2 freetype pixman mpg123 libintl)

set(TESSARIL_CMAKE_ARGS
  -DCMAKE_TOOLCHAIN_FILE=${TESSARIL_CROSS}/web.cmake
  -DTESSARIL_DEPS_PREFIX=${TESSARIL_DEPS_PREFIX}
  -DCMAKE_INSTALL_PREFIX=${TESSARIL_DEPS_PREFIX}
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF)

set(TESSARIL_CONFIGURE_ENV
  EM_PKG_CONFIG_PATH=${TESSARIL_DEPS_PREFIX}/lib/pkgconfig
  CFLAGS=-O2 CXXFLAGS=-O2
  emconfigure)
# Autotools' config.sub knows wasm32 but, in the older copies, not "emscripten" as a system.
set(TESSARIL_CONFIGURE_ARGS
  --host=wasm32-unknown-none --build=x86_64-linux-gnu --enable-static --disable-shared
  --disable-dependency-tracking --disable-silent-rules)
