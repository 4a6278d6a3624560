#include "game/drawing/Letterbox.h"

#include <algorithm>
#include <cstdint>

namespace tessaril {

PixelRect FitPlayfield(int outWidth, int outHeight) {
  if (outWidth <= 0 || outHeight <= 0) return kPlayfield;
  // Integer comparison of the two aspect ratios: width-bound or height-bound.
  const std::int64_t wide = std::int64_t{outWidth} * kPlayfieldHeight;
  const std::int64_t tall = std::int64_t{outHeight} * kPlayfieldWidth;
  PixelRect fit{0, 0, outWidth, outHeight};
  if (wide > tall) {
    fit.w = static_cast<int>(tall / kPlayfieldHeight);
    fit.x = (outWidth - fit.w) / 2;
  } else {
    fit.h = static_cast<int>(wide / kPlayfieldWidth);
    fit.y = (outHeight - fit.h) / 2;
  }
  return fit;
}

PixelRect PlacePlayfield(formats::Scaling scaling, int outWidth, int outHeight) {
  if (scaling != formats::Scaling::Whole) return FitPlayfield(outWidth, outHeight);
  const int times = std::min(outWidth / kPlayfieldWidth, outHeight / kPlayfieldHeight);
  // A screen smaller than the playfield cannot show it at 1x whole: clipping the picture would
  // hide the bricks and the paddle's ends, which the game cannot be played without, so it is
  // shrunk to fit instead (with the nearest pixel, as sharp does).
  if (times < 1) return FitPlayfield(outWidth, outHeight);
  const int w = kPlayfieldWidth * times, h = kPlayfieldHeight * times;
  return {(outWidth - w) / 2, (outHeight - h) / 2, w, h};
}

bool PlacementUsable(const PixelRect& window, const std::vector<PixelRect>& screens) {
  constexpr int kLargest = 16384;  // what SDL and X can make a window
  constexpr int kSeenWidth = 100, kSeenHeight = 50;
  if (window.w < kPlayfieldWidth / 4 || window.h < kPlayfieldHeight / 4) return false;
  if (window.w > kLargest || window.h > kLargest) return false;
  // Far-off coordinates would overflow the intersection below.
  if (window.x < -kLargest * 4 || window.x > kLargest * 4 || window.y < -kLargest * 4 ||
      window.y > kLargest * 4)
    return false;
  return std::any_of(screens.begin(), screens.end(), [&](const PixelRect& screen) {
    const PixelRect seen = Intersection(window, screen);
    return seen.w >= kSeenWidth && seen.h >= kSeenHeight;
  });
}

PixelPoint OutputToPlayfield(const PixelRect& fit, int x, int y) {
  if (fit.w <= 0 || fit.h <= 0) return {0, 0};
  const auto scale = [](int v, int origin, int size, int field) {
    const std::int64_t p = (std::int64_t{v} - origin) * field / size;
    return static_cast<int>(std::clamp<std::int64_t>(p, 0, field - 1));
  };
  return {scale(x, fit.x, fit.w, kPlayfieldWidth), scale(y, fit.y, fit.h, kPlayfieldHeight)};
}

PixelRect PlayfieldToOutput(const PixelRect& fit, const PixelRect& r) {
  const auto x = [&](int v) {
    return fit.x + static_cast<int>(std::int64_t{v} * fit.w / kPlayfieldWidth);
  };
  const auto y = [&](int v) {
    return fit.y + static_cast<int>(std::int64_t{v} * fit.h / kPlayfieldHeight);
  };
  return {x(r.x), y(r.y), x(r.x + r.w) - x(r.x), y(r.y + r.h) - y(r.y)};
}

}  // namespace tessaril
