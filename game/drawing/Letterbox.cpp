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
