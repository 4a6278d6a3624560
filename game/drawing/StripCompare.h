#pragma once
// A damaged rectangle is drawn again strip by strip, with each strip's pixels from before kept
// aside to tell which of them really changed: only those are stretched onto the window and sent
// to the screen.
#include <cstdint>
#include <vector>

#include "game/drawing/PixelView.h"

namespace tessaril {

// How many rows of a rectangle `width` pixels wide one strip takes: whole bands, keeping at
// most about 64K pixels aside at once (keeping all of a large frame's damage cost about 1 MB).
int StripRows(int width);

class StripCompare {
 public:
  // Keeps the strip's pixels as they are before it is drawn again.
  void Save(const PixelView& pixels, const PixelRect& strip);
  // Appends to changed, per band of 16 rows, the rectangle of the strip's pixels that now
  // differ from those saved; nothing for a band that came out the same.
  void Compare(const PixelView& pixels, const PixelRect& strip,
               std::vector<PixelRect>& changed) const;

 private:
  std::vector<std::uint32_t> saved_;
};

}  // namespace tessaril
