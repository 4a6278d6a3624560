#pragma once
// A picture drawn as a wave: each row of the output shows one row of the picture, moved sideways
// along a sine.
#include "game/drawing/PixelView.h"

namespace tessaril {

// The shape of a wave: its amplitude in pixels, its length in rows, and its phase, in 256ths of
// a full turn.
struct WaveShape {
  int amp = 0, len = 0, ph = 0;
  bool operator==(const WaveShape&) const = default;
};

// The row of a picture pictureHeight rows tall that row `row` of a wave `height` rows tall
// shows.
inline int WaveSourceRow(int row, int pictureHeight, int height) {
  return static_cast<int>(static_cast<long long>(row) * pictureHeight / height);
}
// How far the wave moves row `row` sideways.
int WaveShift(const WaveShape& wave, int row);

// Draws the picture at its own width with its top-left corner at (x, y), `height` rows tall,
// into target within clip: every pixel opaque, the key colour left out when transparent.
void DrawWave(const PixelView& target, const PixelRect& clip, const PictureView& picture, int x,
              int y, int height, const WaveShape& wave);

}  // namespace tessaril
