#pragma once
// The text canvas of the back buffer. It keeps its brush and font between frames; every display
// initialisation brings a fresh canvas with the platform's default font.
#include <string_view>

#include "game/machine/Platform.h"

namespace tessaril {

class TextCanvas {
 public:
  // The platform's default font of a new canvas.
  static FontSpec DefaultFont() { return FontSpec{"MS Sans Serif", 8, 0x000000}; }

  void Reset() {
    Font = DefaultFont();
    BrushClear = false;
  }
  void TextOut(Display& display, int x, int y, std::string_view text) const {
    display.TextOut(x, y, text, Font);
  }

  FontSpec Font = DefaultFont();
  bool BrushClear = false;
};

}  // namespace tessaril
