# libintl alone, from gettext's runtime, for the game's translated texts; Windows has no gettext of
# its own. Without iconv: the catalogues are UTF-8 and read as UTF-8. Debian's patches change its
# own build system (they need autoreconf), the tools and the tests, none of this library's code.
# Ours makes a catalogue bound by a wide folder name (wbindtextdomain, as the game binds its
# own) load after a lookup in a narrow one, which 0.21 took for it (the patch says how).
# Windows' own threads. In the browser none, and gettext's own libintl although Emscripten's C
# library (musl) has a gettext: musl's ignores LANGUAGE, by which the game chooses its language;
# without configuring libasprintf, which is not built.
set(libintl_target --enable-threads=windows)
if(TESSARIL_TARGET STREQUAL "web")
  set(libintl_target --disable-threads --with-included-gettext --no-recursion)
endif()
tessaril_autotools_dep(libintl gettext SUBDIR gettext-runtime
  SKIP_PATCHES 01-use-system-help2man.patch 02-library-dependencies.patch
    03-disable-libtextstyle.patch 04-fix-powerpc-ftbfs.patch 05-update-after-gnulib-changed.patch
    06-remove-unportable-tests.patch 07-java-17-support.patch
  OWN_PATCHES libintl-wide-folder-names.patch
  CONFIGURE_ARGS --disable-java --disable-csharp --disable-libasprintf --disable-openmp
    --without-libiconv-prefix --without-libintl-prefix --disable-rpath ${libintl_target}
  MAKE_ARGS -C intl)
