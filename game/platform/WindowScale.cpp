#include "game/platform/WindowScale.h"

#include <algorithm>
#include <cmath>

namespace tessaril {

WindowScale::WindowScale(double factor)
    : factor_(std::isfinite(factor) ? std::max(factor, 1.0) : 1.0) {}

int WindowScale::Length(int pixels) const {
  const int scaled = static_cast<int>(std::lround(pixels * factor_));
  return pixels > 0 ? std::max(scaled, 1) : scaled;
}

SDL_Rect WindowScale::Rect(const SDL_Rect& r) const {
  const int left = Length(r.x), top = Length(r.y);
  return {left, top, Length(r.x + r.w) - left, Length(r.y + r.h) - top};
}

// Pixel p of the scaled window shows laid-out pixel i when Length(i) <= p < Length(i + 1), that
// is when i * factor < p + 0.5: the last such i.
int WindowScale::Unscale(int pixel) const {
  return static_cast<int>(std::ceil((pixel + 0.5) / factor_)) - 1;
}

}  // namespace tessaril
