#include "game/drawing/Stretch.h"

#include <pixman.h>

#include <algorithm>
#include <cstdint>

namespace tessaril {
namespace {

// Where an output pixel's centre falls in the source along one axis, 16.16 fixed point, less
// half a pixel: between source pixels `position >> 16` and the next, 7 bits of weight on the
// next. Output pixel i falls at start + i * step, with
//   step = (srcCount << 16) / dstCount, truncated,
//   start = step / 2 rounded to the nearest, less half a pixel.
// pixman's bilinear filter lands on the same positions for a scale transform of `step` (it
// transforms the output pixel's centre, rounding to the nearest, and takes half a pixel off),
// weighs with the same 7 bits (its BILINEAR_INTERPOLATION_BITS) and, with the edges padded,
// takes the edge pixel wherever SDL's stretch does.
std::int64_t Step(int srcCount, int dstCount) {
  return (static_cast<std::int64_t>(srcCount) << 16) / dstCount;
}

// The source pixels an output pixel reads along one axis, first <= last: index and index + 1
// between the first and the last pixel's centres. Beyond them, rows read the edge row alone;
// columns are counted as the edge pair (with all the weight on the edge pixel).
struct Sample {
  int first = 0, last = 0;
};

Sample SampleOf(int srcCount, std::int64_t step, int i, bool rows) {
  const std::int64_t start = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
  const std::int64_t position = start + step * i;
  if (position < 0) return rows ? Sample{0, 0} : Sample{0, 1};
  if ((position >> 16) > srcCount - 2)
    return rows ? Sample{srcCount - 1, srcCount - 1} : Sample{srcCount - 2, srcCount - 1};
  const int index = static_cast<int>(position >> 16);
  return {index, index + 1};
}

// Along one axis of pixman's nearest filter: the output pixel's centre transformed as for the
// bilinear filter (without the half pixel taken off), less the smallest fraction, truncated;
// the edges padded.
Sample NearestOf(int srcCount, std::int64_t step, int i) {
  const std::int64_t position = step * i + ((step * 0x8000 + 0x8000) >> 16) - 1;
  const int index = static_cast<int>(std::clamp<std::int64_t>(position >> 16, 0, srcCount - 1));
  return {index, index};
}

// The first and one past the last output pixel of an axis that read any of the source pixels
// [first, last]. Samples only move forwards along the axis.
template <typename SampleAt>
std::pair<int, int> DependingOn(int dstCount, int first, int last, SampleAt&& sampleAt) {
  // The first output pixel that reads first or beyond it, then the first that reads only
  // pixels past last.
  const auto firstWhere = [&](int lo, auto&& beyond) {
    int hi = dstCount;
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (beyond(sampleAt(mid))) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    return lo;
  };
  const int begin = firstWhere(0, [&](const Sample& s) { return s.last >= first; });
  const int end = firstWhere(begin, [&](const Sample& s) { return s.first > last; });
  return {begin, end};
}

std::pair<int, int> Depending(int srcCount, int dstCount, int first, int last, bool rows) {
  const std::int64_t step = Step(srcCount, dstCount);
  return DependingOn(dstCount, first, last,
                     [&](int i) { return SampleOf(srcCount, step, i, rows); });
}

std::pair<int, int> DependingNearest(int srcCount, int dstCount, int first, int last) {
  const std::int64_t step = Step(srcCount, dstCount);
  return DependingOn(dstCount, first, last, [&](int i) { return NearestOf(srcCount, step, i); });
}

void Unref(pixman_image_t* image) { pixman_image_unref(image); }

bool Stretchable(const PixelView& src, const PixelView& dst, const PixelRect& to) {
  return src.pixels != nullptr && src.width > 0 && src.height > 0 && dst.pixels != nullptr &&
         !to.Empty() && Contains(dst.Bounds(), to);
}

// Output pixel (x, y) of `to` samples the source at the scaled centre of (x - to.x, y - to.y):
// the source's origin lies at to's corner.
void Composite(pixman_image_t* from, pixman_image_t* onto, const PixelView& src,
               const PixelRect& to, const PixelRect& area, bool nearest) {
  pixman_transform_t scale;
  pixman_transform_init_scale(&scale, static_cast<pixman_fixed_t>(Step(src.width, to.w)),
                              static_cast<pixman_fixed_t>(Step(src.height, to.h)));
  pixman_image_set_transform(from, &scale);
  pixman_image_set_filter(from, nearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr,
                          0);
  pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
  pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, onto, area.x - to.x, area.y - to.y, 0, 0,
                           area.x, area.y, area.w, area.h);
}

}  // namespace

Stretcher::Image::Image() : image(nullptr, &Unref) {}

pixman_image_t* Stretcher::Image::For(const PixelView& v) {
  if (!image || v.pixels != view.pixels || v.width != view.width || v.height != view.height ||
      v.stride != view.stride) {
    image.reset(pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, v.width, v.height, v.pixels,
                                                  v.stride * 4));
    view = v;
  }
  return image.get();
}

Stretcher::Stretcher() = default;
Stretcher::~Stretcher() = default;

bool Stretcher::Stretch(const PixelView& src, const PixelView& dst, const PixelRect& to,
                        const PixelRect& part, bool nearest) {
  if (!Stretchable(src, dst, to)) return false;
  const PixelRect area = Intersection(to, part);
  if (area.Empty()) return true;
  pixman_image_t* from = from_.For(src);
  pixman_image_t* onto = onto_.For(dst);
  if (from == nullptr || onto == nullptr) return false;
  Composite(from, onto, src, to, area, nearest);
  return true;
}

bool StretchLinearPart(const PixelView& src, const PixelView& dst, const PixelRect& to,
                       const PixelRect& part) {
  return Stretcher().Stretch(src, dst, to, part, /*nearest=*/false);
}

bool StretchNearestPart(const PixelView& src, const PixelView& dst, const PixelRect& to,
                        const PixelRect& part) {
  return Stretcher().Stretch(src, dst, to, part, /*nearest=*/true);
}

PixelRect StretchedBounds(int srcWidth, int srcHeight, const PixelRect& to,
                          const PixelRect& changed) {
  if (srcWidth < 2 || srcHeight < 2 || to.Empty() || changed.Empty()) return {};
  const auto [x0, x1] = Depending(srcWidth, to.w, changed.x, changed.Right() - 1, /*rows=*/false);
  const auto [y0, y1] = Depending(srcHeight, to.h, changed.y, changed.Bottom() - 1, /*rows=*/true);
  if (x1 <= x0 || y1 <= y0) return {};
  return {to.x + x0, to.y + y0, x1 - x0, y1 - y0};
}

PixelRect NearestStretchedBounds(int srcWidth, int srcHeight, const PixelRect& to,
                                 const PixelRect& changed) {
  if (srcWidth < 1 || srcHeight < 1 || to.Empty() || changed.Empty()) return {};
  const auto [x0, x1] = DependingNearest(srcWidth, to.w, changed.x, changed.Right() - 1);
  const auto [y0, y1] = DependingNearest(srcHeight, to.h, changed.y, changed.Bottom() - 1);
  if (x1 <= x0 || y1 <= y0) return {};
  return {to.x + x0, to.y + y0, x1 - x0, y1 - y0};
}

}  // namespace tessaril
