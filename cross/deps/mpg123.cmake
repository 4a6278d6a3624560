# libmpg123 for the MP3 music, with the x86-64 decoders chosen at run time as in Debian's build;
# without the network and output modules. Only libmpg123 is built and installed: the make
# variables that list the programs, the other two libraries and their files are narrowed to it.
# In the browser: the generic floating-point decoder, and a host triple its config.sub knows.
set(mpg123_cpu --with-cpu=x86-64)
if(TESSARIL_TARGET STREQUAL "web")
  set(mpg123_cpu --with-cpu=generic_fpu --host=wasm32-unknown-none)
endif()
tessaril_autotools_dep(mpg123 mpg123
  CONFIGURE_ARGS ${mpg123_cpu} --disable-modules --disable-network --with-audio=dummy
  MAKE_ARGS lib_LTLIBRARIES=src/libmpg123/libmpg123.la pkglib_LTLIBRARIES= bin_PROGRAMS=
    noinst_PROGRAMS= nodist_include_HEADERS=src/libmpg123/mpg123.h
    include_HEADERS=src/libmpg123/fmt123.h pkgconfig_DATA=libmpg123.pc)
