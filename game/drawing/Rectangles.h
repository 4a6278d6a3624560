#pragma once
// The drawing layer's rectangles and points, in whole pixels, and what the display does with
// them: overlaps, unions, the part inside another, and joining a list of nearby ones.
#include <vector>

namespace tessaril {

struct PixelPoint {
  int x = 0, y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// The pixels [x, x + w) x [y, y + h); empty when w or h is not positive.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
  bool operator==(const PixelRect&) const = default;
};

// Whether the two share a pixel; an empty rectangle shares none.
bool Overlap(const PixelRect& a, const PixelRect& b);
// Whether every pixel of inner lies in outer.
bool Contains(const PixelRect& outer, const PixelRect& inner);
bool Contains(const PixelRect& rect, PixelPoint point);
// The smallest rectangle holding both (an empty one adds nothing).
PixelRect Union(const PixelRect& a, const PixelRect& b);
// The pixels of both; {0, 0, 0, 0} when they share none.
PixelRect Intersection(const PixelRect& a, const PixelRect& b);
PixelRect Grown(const PixelRect& r, int by);

// Joins rectangles that overlap, or come closer than gap, until none do.
void Merge(std::vector<PixelRect>& rects, int gap);

}  // namespace tessaril
