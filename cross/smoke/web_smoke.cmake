# The browser's smoke program (CMakeLists.txt includes this under Emscripten): every library of
# the prefix found as the game's build finds it, linked through cross/web.cmake into one .js that
# carries its .wasm, the font and the catalogue (the page is written by
# cross/smoke-web, since this Emscripten's HTML output crashes its minifier at -O2).
#   TESSARIL_SMOKE_FILES  the folder with font.ttf and ru/LC_MESSAGES/smoke.mo to embed
find_package(SDL2 REQUIRED)
find_package(Freetype REQUIRED)
find_package(Intl REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)

add_executable(web_smoke web_smoke.cpp)
target_link_libraries(web_smoke PRIVATE SDL2::SDL2 Freetype::Freetype Intl::Intl
  PkgConfig::PIXMAN PkgConfig::MPG123)
# What a page needs of Emscripten (exceptions, SDL's helpers) comes from cross/web.cmake.
target_link_options(web_smoke PRIVATE -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1 -sWASM_ASYNC_COMPILATION=0
  "SHELL:--embed-file ${TESSARIL_SMOKE_FILES}@/smoke")
