# pixman for the stretch onto the window, with its x86 SIMD paths as on Linux; only the library,
# without the tests and demos. Debian's diff for 0.42.2-1 is not served, so none is applied.
# In the browser, where there is no MMX or SSE, the plain C paths alone.
set(pixman_simd "")
if(TESSARIL_TARGET STREQUAL "web")
  set(pixman_simd --disable-mmx --disable-sse2 --disable-ssse3 --disable-gcc-inline-asm)
endif()
tessaril_autotools_dep(pixman pixman
  CONFIGURE_ARGS --disable-gtk --disable-libpng --disable-openmp ${pixman_simd}
  MAKE_ARGS SUBDIRS=pixman)
