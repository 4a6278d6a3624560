# Where `cmake --install` and the Debian package put the programs and the game's data, relative
# to the prefix, so that the installed tree may be moved as a whole. Debian's places for a game:
# the programs in games/ (on the PATH of every Debian user), the data in share/games/tessaril.
# The programs find their data from their own place (formats/FoldersLinux.cpp), so the build
# hands the same layout to the formats library.
set(TESSARIL_INSTALL_BINDIR games CACHE STRING "The programs, relative to the install prefix")
set(TESSARIL_INSTALL_DATADIR share/games/tessaril CACHE STRING
  "The asset pack, the levels and the catalogues, relative to the install prefix")
# Build trees configured before kept the old default, share/tessaril, where the data and the
# player's folder of an install to ~/.local met: they move on to today's.
if(TESSARIL_INSTALL_DATADIR STREQUAL "share/tessaril")
  set_property(CACHE TESSARIL_INSTALL_DATADIR PROPERTY VALUE share/games/tessaril)
endif()
foreach(dir TESSARIL_INSTALL_BINDIR TESSARIL_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the install prefix")
  endif()
endforeach()
# From the programs' folder up to the prefix: "games" gives "..".
string(REGEX REPLACE "[^/]+" ".." TESSARIL_PREFIX_FROM_BINDIR "${TESSARIL_INSTALL_BINDIR}")
