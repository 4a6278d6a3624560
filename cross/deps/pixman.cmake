# pixman for the stretch onto the window, with its x86 SIMD paths as on Linux; only the library,
# without the tests and demos. Debian's diff for 0.42.2-1 is not served, so none is applied.
tessaril_autotools_dep(pixman pixman
  CONFIGURE_ARGS --disable-gtk --disable-libpng --disable-openmp
  MAKE_ARGS SUBDIRS=pixman)
