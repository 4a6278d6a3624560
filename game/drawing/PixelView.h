#pragma once
// Pixels the drawing layer reads and writes: rows of 32-bit pixels (0xAARRGGBB) owned by
// someone else, a back buffer or a window's surface; and a picture of the core as drawn.
#include <cstddef>
#include <cstdint>

#include "game/drawing/Rectangles.h"

namespace tessaril {

struct PixelView {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int stride = 0;  // pixels from the start of one row to the start of the next

  std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
  PixelRect Bounds() const { return {0, 0, width, height}; }
};

// A picture's own pixels, read only.
struct PictureView {
  const std::uint32_t* pixels = nullptr;  // 0x00RRGGBB, rows of width
  int width = 0, height = 0;
  bool transparent = false;  // pixels of the key colour are left out
  std::uint32_t keyColour = 0;
};

}  // namespace tessaril
