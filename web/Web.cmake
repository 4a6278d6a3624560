# What the browser's build changes for every target, read before any of them: Emscripten's C++
# library (3.1.6's libc++ 13) lacks std::bit_cast, which each file gets from web/BitCast.h.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/web/BitCast.h")
# The page is built from the run folder into a folder of its own (web/CMakeLists.txt).
set(TESSARIL_WEB_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is built")
