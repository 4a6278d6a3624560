# The two fonts the game draws its texts in, which Windows and the browser do not have: they ship
# in the data folder's fonts/ (game/drawing/FontFiles.h), from the Debian packages that Linux
# finds them in.
set(TESSARIL_FONT_FILES
  /usr/share/fonts/truetype/eurofurence/eurof75.ttf   # Debian's fonts-eurofurence
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)    # Debian's fonts-dejavu-core
foreach(font ${TESSARIL_FONT_FILES})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing (scripts/install-deps installs it)")
  endif()
endforeach()

