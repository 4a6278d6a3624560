/*
 * Half-open rectangle arithmetic, up to joining a list of nearby rectangles: Merge widens one with
 * Grown, tests it with Overlap and replaces the pair by their Union.
 */
#include "game/drawing/Rectangles.h"

#include <algorithm>
#include <cstddef>

namespace tessaril {

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return !a.Empty() && !b.Empty() && a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() &&
         b.y < a.Bottom();
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

bool Contains(const PixelRect& rect, PixelPoint p) {
  return p.x >= rect.x && p.y >= rect.y && p.x < rect.Right() && p.y < rect.Bottom();
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  // An empty rectangle's corner must not count: {0, 0, 0, 0} would stretch the union to the
  // origin.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.Right(), b.Right()) - x, std::max(a.Bottom(), b.Bottom()) - y};
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  if (!Overlap(a, b)) return {};
  const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  return {x, y, std::min(a.Right(), b.Right()) - x, std::min(a.Bottom(), b.Bottom()) - y};
}

PixelRect Grown(const PixelRect& r, int by) {
  return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

void Merge(std::vector<PixelRect>& rects, int gap) {
  // A union can reach rectangles already passed over, so each join restarts the scan; this ends
  // because a join shortens the list. With gap 4, [0, 10) joins a neighbour starting at 13 but not
  // at 14.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < rects.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (Overlap(Grown(rects[i], gap), rects[j])) {
          rects[i] = Union(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
          break;
        }
  }
}

}  // namespace tessaril
