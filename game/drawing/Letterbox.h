#pragma once
// Where the 800 x 600 playfield sits in a window of any size: scaled as large as it fits,
// keeping its shape, centred, with black bars on the remaining sides.
#include "game/drawing/Rectangles.h"

namespace tessaril {

inline constexpr int kPlayfieldWidth = 800;
inline constexpr int kPlayfieldHeight = 600;
inline constexpr PixelRect kPlayfield{0, 0, kPlayfieldWidth, kPlayfieldHeight};

// The playfield's rectangle in an output of outWidth x outHeight pixels.
PixelRect FitPlayfield(int outWidth, int outHeight);
// A point of the output (window pixels) in playfield pixels, clamped to the playfield, so the
// bars map onto its edges.
PixelPoint OutputToPlayfield(const PixelRect& fit, int x, int y);
// A rectangle of the playfield in output pixels.
PixelRect PlayfieldToOutput(const PixelRect& fit, const PixelRect& playfieldRect);

}  // namespace tessaril
