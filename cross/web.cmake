# CMake toolchain file for the browser with Debian's Emscripten (what emcmake passes, plus our
# prefix), finding libraries only in the prefix that `cross/build-deps web` built (`make web-deps`
# prints it) and in Emscripten's own system libraries:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cross/web.cmake -DTESSARIL_DEPS_PREFIX=<prefix> ...
# Emscripten's system libraries (libc, libc++ and the rest) are the ones Debian's package ships
# built, in its frozen cache: nothing is built into a system folder, nothing is downloaded.

# CMake reads this file again in every try_compile, where only the environment carries over.
if(NOT TESSARIL_DEPS_PREFIX AND DEFINED ENV{TESSARIL_DEPS_PREFIX})
  set(TESSARIL_DEPS_PREFIX "$ENV{TESSARIL_DEPS_PREFIX}")
endif()
if(NOT TESSARIL_DEPS_PREFIX)
  message(FATAL_ERROR "cross/web.cmake needs -DTESSARIL_DEPS_PREFIX=<prefix> (make web-deps prints it)")
endif()
set(ENV{TESSARIL_DEPS_PREFIX} "${TESSARIL_DEPS_PREFIX}")

# Emscripten's JavaScript optimizer (every link at -O2 and above) needs acorn, which Debian's
# node-acorn installs in Debian's folder of Node modules; a Node.js from elsewhere does not look
# there. The configure step gets it from the environment, the build's links through a launcher.
set(TESSARIL_NODE_PATH /usr/share/nodejs)
set(ENV{NODE_PATH} "${TESSARIL_NODE_PATH}")
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${TESSARIL_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${TESSARIL_NODE_PATH})

# Emscripten 3.1.6 loads its .wasm with fetch() wherever fetch exists, and Node.js 18 and later
# have one that takes no file paths: programs run under Node.js (try_run, tests) go without it.
find_program(TESSARIL_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${TESSARIL_NODE};--no-experimental-fetch")

# Every configure check reads this file and Emscripten's again, and each of emcc's starts costs
# a Python start: what they ask emcc is asked once and kept in the environment, and the compilers
# are Emscripten's scripts themselves, which start Debian's Python, not a python3 that PATH may
# find elsewhere (a pyenv shim costs a fifth of a second more per start).
if(NOT DEFINED ENV{TESSARIL_EMSCRIPTEN_ROOT})
  execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE root
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(ENV{TESSARIL_EMSCRIPTEN_ROOT} "${root}")
endif()
set(TESSARIL_EMSCRIPTEN_ROOT "$ENV{TESSARIL_EMSCRIPTEN_ROOT}")
set(CMAKE_C_COMPILER "${TESSARIL_EMSCRIPTEN_ROOT}/emcc.py")
set(CMAKE_CXX_COMPILER "${TESSARIL_EMSCRIPTEN_ROOT}/em++.py")
set(CMAKE_AR "${TESSARIL_EMSCRIPTEN_ROOT}/emar.py" CACHE FILEPATH "Emscripten's ar")
set(CMAKE_RANLIB "${TESSARIL_EMSCRIPTEN_ROOT}/emranlib.py" CACHE FILEPATH "Emscripten's ranlib")
if(DEFINED ENV{TESSARIL_EMSCRIPTEN_VERSIONS})
  set(versions "$ENV{TESSARIL_EMSCRIPTEN_VERSIONS}")
  list(GET versions 0 CMAKE_C_COMPILER_VERSION)
  list(GET versions 1 EMSCRIPTEN_VERSION)
endif()
include("${TESSARIL_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
set(ENV{TESSARIL_EMSCRIPTEN_VERSIONS} "${CMAKE_C_COMPILER_VERSION};${EMSCRIPTEN_VERSION}")

# C++ as on the desktop: without -fexceptions, at both steps, a throw aborts the page. SDL 2.26.5
# calls two JavaScript helpers of Emscripten's that 3.1.6 does not yet include by itself, so the
# page would die at its start with a ReferenceError. They are named in a file, one a line, since
# CMake's escaping of the '$' in their names breaks them in a link option.
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/sdl-js-helpers.txt" CONTENT "$autoResumeAudioContext\n$dynCall\n"
  @ONLY)
string(APPEND CMAKE_CXX_FLAGS_INIT " -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT
  " -fexceptions -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl-js-helpers.txt")

# Our prefix first: Emscripten's sysroot has a CMake package for SDL2 that only names its own
# port (-sUSE_SDL=2), which cannot be built offline.
list(PREPEND CMAKE_FIND_ROOT_PATH "${TESSARIL_DEPS_PREFIX}")
set(CMAKE_PREFIX_PATH "${TESSARIL_DEPS_PREFIX}")

# pkg-config sees the prefix's .pc files alone, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${TESSARIL_DEPS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Emscripten's C library (musl) has a gettext of its own, which ignores LANGUAGE, by which the
# game chooses its language: FindIntl takes the prefix's GNU libintl, as on Windows.
set(Intl_IS_BUILT_IN FALSE)
