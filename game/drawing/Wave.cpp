/*
 * Draws a picture row by row into a clipped target, stretching its rows over the asked height and
 * sliding each sideways by WaveShift, so the visible columns are worked out anew for every row.
 */
#include "game/drawing/Wave.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

namespace tessaril {

// A zero wave length would divide by zero: such a wave has no shift.
int WaveShift(const WaveShape& wave, int row) {
  if (wave.len == 0) return 0;
  // With len 64 and ph 0, row 16 gives phase 64, a quarter turn, so the shift is the full amp.
  const double phase = wave.ph + 256.0 * row / wave.len;
  return static_cast<int>(std::lround(wave.amp * std::sin(2 * std::numbers::pi * phase / 256)));
}

void DrawWave(const PixelView& target, const PixelRect& clip, const PictureView& picture, int x,
              int y, int height, const WaveShape& wave) {
  const PixelRect area = Intersection(target.Bounds(), clip);
  const std::uint32_t key = picture.keyColour & 0xFFFFFF;
  // A height of zero or less never enters the loop, so WaveSourceRow never divides by zero here.
  for (int row = std::max(0, area.y - y); row < height && y + row < area.Bottom(); ++row) {
    const std::uint32_t* from =
        picture.pixels +
        static_cast<std::size_t>(WaveSourceRow(row, picture.height, height)) * picture.width;
    const int left = x + WaveShift(wave, row);
    const int first = std::max(0, area.x - left);
    const int last = std::min(picture.width, area.Right() - left);
    std::uint32_t* to = target.Row(y + row) + left;
    for (int i = first; i < last; ++i) {
      const std::uint32_t pixel = from[i] & 0xFFFFFF;
      if (!picture.transparent || pixel != key) to[i] = 0xFF000000u | pixel;
    }
  }
}

}  // namespace tessaril
