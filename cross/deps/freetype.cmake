# FreeType for the game's text. The game's two fonts are plain TrueType and OpenType, so none of
# the optional libraries (zlib, bzip2, PNG, HarfBuzz, Brotli) is needed. Debian's patches to the
# documentation and the demos are left out: those component tarballs are not unpacked.
tessaril_cmake_dep(freetype freetype
  SKIP_PATCHES no-web-fonts.patch hide-donations-information.patch CVE-2022-31782.patch hardening.patch
  CMAKE_ARGS
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON
    -DFT_DISABLE_BROTLI=ON)
