#include "game/drawing/TurnedBlit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessaril {
namespace {

// The turned picture's box, relative to the unturned picture's top-left corner, and the steps
// through the picture per pixel of the box (16.16 fixed point).
struct Turn {
  int x = 0, y = 0, width = 0, height = 0;
  double sine = 0, cosine = 0;
  int quarter = -1;  // 0 to 3 for a whole number of right angles, else -1
};

Turn TurnOf(int width, int height, double centreX, double centreY, double degrees) {
  const double radians = degrees * (std::numbers::pi / 180.0);
  const double s = std::sin(radians), c = std::cos(radians);
  // The box holds the centres of the corner pixels, turned.
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool first = true;
  for (const double px : {0.5, width - 0.5})
    for (const double py : {0.5, height - 0.5}) {
      const double dx = px - centreX, dy = py - centreY;
      const double tx = dx * c - dy * s + centreX, ty = dx * s + dy * c + centreY;
      minX = first ? tx : std::min(minX, tx);
      maxX = first ? tx : std::max(maxX, tx);
      minY = first ? ty : std::min(minY, ty);
      maxY = first ? ty : std::max(maxY, ty);
      first = false;
    }
  Turn turn;
  turn.x = static_cast<int>(std::floor(minX));
  turn.y = static_cast<int>(std::floor(minY));
  turn.width = static_cast<int>(std::ceil(maxX)) - turn.x;
  turn.height = static_cast<int>(std::ceil(maxY)) - turn.y;
  // Stepping through the picture goes the other way round.
  turn.sine = -s;
  turn.cosine = c;
  // Right angles are exact: the box is the picture's, on its side or not.
  const double quarters = degrees / 90;
  if (static_cast<double>(static_cast<int>(quarters)) == quarters) {
    turn.quarter = ((static_cast<int>(quarters) % 4) + 4) % 4;
    if (turn.quarter % 2 == 1) {
      turn.width = height;
      turn.height = width;
    } else {
      turn.width = width;
      turn.height = height;
    }
  }
  return turn;
}

// The columns [first, last) of a row in which start + x * step may lie in [0, limit), with a
// pixel to spare on each side: the pixels themselves are still checked one by one.
void Narrow(int start, int step, int limit, int& first, int& last) {
  if (step == 0) {
    if (start < 0 || start >= limit) last = first;
    return;
  }
  double from = -static_cast<double>(start) / step;
  double to = (static_cast<double>(limit) - start) / step;
  if (step < 0) std::swap(from, to);
  first = std::max(first, static_cast<int>(std::floor(from)) - 1);
  last = std::min(last, static_cast<int>(std::ceil(to)) + 1);
}

}  // namespace

bool DrawTurned(const PixelView& target, const PixelRect& clip, const PictureView& picture,
                float left, float top, float centreX, float centreY, double degrees) {
  if (left < 0 || top < 0) return false;
  const int w = picture.width, h = picture.height;
  if (picture.pixels == nullptr || w <= 0 || h <= 0) return true;
  const Turn turn = TurnOf(w, h, centreX, centreY, degrees);
  // A turn reads the picture across its rows, a cache line a pixel, where the processor cannot
  // guess the next: read in order first, the picture is in the cache when the turn needs it
  // (a fraction of the time the misses cost otherwise).
  const std::size_t count = static_cast<std::size_t>(w) * h;
  for (std::size_t i = 0; i < count; i += 16) __builtin_prefetch(picture.pixels + i);
  const int originX = static_cast<int>(left) + turn.x, originY = static_cast<int>(top) + turn.y;

  const PixelRect area = Intersection(target.Bounds(), clip);
  const int x0 = std::max(0, area.x - originX),
            x1 = std::min(turn.width, area.x + area.w - originX);
  const int y0 = std::max(0, area.y - originY),
            y1 = std::min(turn.height, area.y + area.h - originY);
  const std::uint32_t key = picture.keyColour & 0xFFFFFF;
  const auto put = [&](std::uint32_t* out, std::uint32_t pixel) {
    pixel &= 0xFFFFFF;
    if (!picture.transparent || pixel != key) *out = 0xFF000000u | pixel;
  };

  if (turn.quarter >= 0) {
    for (int y = y0; y < y1; ++y) {
      std::uint32_t* out = target.Row(originY + y) + originX;
      for (int x = x0; x < x1; ++x) {
        int px = x, py = y;
        switch (turn.quarter) {
          case 1:
            px = y;
            py = h - 1 - x;
            break;
          case 2:
            px = w - 1 - x;
            py = h - 1 - y;
            break;
          case 3:
            px = w - 1 - y;
            py = x;
            break;
          default:
            break;
        }
        put(out + x, picture.pixels[static_cast<std::size_t>(py) * w + px]);
      }
    }
    return true;
  }

  const int stepSine = static_cast<int>(turn.sine * 65536.0);
  const int stepCosine = static_cast<int>(turn.cosine * 65536.0);
  const int fixedCentreX = static_cast<int>(centreX * 65536.0);
  const int fixedCentreY = static_cast<int>(centreY * 65536.0);
  constexpr int kHalf = 1 << 15;
  for (int y = y0; y < y1; ++y) {
    const double fromX = turn.x + 0.5 - centreX, fromY = turn.y + y + 0.5 - centreY;
    // Where the row's first pixel of the box falls in the picture; each pixel steps on.
    int sx = static_cast<int>((stepCosine * fromX - stepSine * fromY) + fixedCentreX - kHalf);
    int sy = static_cast<int>((stepSine * fromX + stepCosine * fromY) + fixedCentreY - kHalf);
    // Most of a turned picture's box lies outside the picture: only the part of the row that
    // can meet it is walked.
    int first = x0, last = x1;
    Narrow(sx, stepCosine, w << 16, first, last);
    Narrow(sy, stepSine, h << 16, first, last);
    if (first >= last) continue;
    sx += stepCosine * first;
    sy += stepSine * first;
    std::uint32_t* out = target.Row(originY + y) + originX;
    for (int x = first; x < last; ++x, sx += stepCosine, sy += stepSine) {
      const int px = sx >> 16, py = sy >> 16;
      if (static_cast<unsigned>(px) < static_cast<unsigned>(w) &&
          static_cast<unsigned>(py) < static_cast<unsigned>(h))
        put(out + x, picture.pixels[static_cast<std::size_t>(py) * w + px]);
    }
  }
  return true;
}

}  // namespace tessaril
