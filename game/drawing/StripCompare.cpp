/*
 * Finds which pixels a redraw really changed, by copying a strip beforehand and comparing it band
 * by band afterwards. Save packs the rows without their stride, so Compare must be given the same
 * strip as the Save before it.
 */
#include "game/drawing/StripCompare.h"

#include <algorithm>

namespace tessaril {
namespace {

// What was drawn again is compared with what was there in bands of this many rows, so that the
// parts presented stay few.
constexpr int kBandRows = 16;
constexpr int kSavedPixels = 64 * 1024;

}  // namespace

int StripRows(int width) {
  // The width must be positive. At 800, 65536 / 800 gives 81 rows, cut to 80; very wide strips
  // still get one band.
  return std::max(kBandRows, kSavedPixels / width / kBandRows * kBandRows);
}

void StripCompare::Save(const PixelView& pixels, const PixelRect& strip) {
  saved_.clear();
  for (int y = strip.y; y < strip.Bottom(); ++y)
    saved_.insert(saved_.end(), pixels.Row(y) + strip.x, pixels.Row(y) + strip.Right());
}

void StripCompare::Compare(const PixelView& pixels, const PixelRect& strip,
                           std::vector<PixelRect>& changed) const {
  const std::uint32_t* was = saved_.data();
  for (int band = strip.y; band < strip.Bottom(); band += kBandRows) {
    const int end = std::min(band + kBandRows, strip.Bottom());
    int left = strip.w, right = -1, top = end, bottom = band;
    for (int y = band; y < end; ++y, was += strip.w) {
      const std::uint32_t* now = pixels.Row(y) + strip.x;
      // Skipping equal rows also guarantees that both scans below stop at a differing pixel.
      if (std::equal(now, now + strip.w, was)) continue;
      int a = 0, b = strip.w - 1;
      while (now[a] == was[a]) ++a;
      while (now[b] == was[b]) --b;
      left = std::min(left, a);
      right = std::max(right, b);
      top = std::min(top, y);
      bottom = y + 1;
    }
    if (right >= 0) changed.push_back({strip.x + left, top, right - left + 1, bottom - top});
  }
}

}  // namespace tessaril
