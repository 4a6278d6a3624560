#pragma once
// What the sprite engine draws on: the back buffer of the display.
#include "game/engine/ImageList.h"

namespace tessaril {

class Surface {
 public:
  virtual ~Surface() = default;
  // Surface size in pixels (800 x 600 for the game's playfield).
  virtual int SurfaceWidth() const = 0;
  virtual int SurfaceHeight() const = 0;
  // Draws the item's picture with its top-left corner at (x, y), pixels of the key colour left
  // out when the item is transparent. Items have one pattern; pattern is always 0. The item
  // and its picture must stay as they are until the frame is shown: a display may read the
  // pixels only then.
  virtual void DrawImage(const PictureItem& item, int x, int y, int pattern) = 0;
};

}  // namespace tessaril
