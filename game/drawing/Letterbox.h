#pragma once
// Where the 800 x 600 playfield sits in a window of any size: scaled as large as it fits,
// keeping its shape, centred, with black bars on the remaining sides.
#include <vector>

#include "formats/PlayerSettings.h"
#include "game/drawing/Rectangles.h"

namespace tessaril {

inline constexpr int kPlayfieldWidth = 800;
inline constexpr int kPlayfieldHeight = 600;
inline constexpr PixelRect kPlayfield{0, 0, kPlayfieldWidth, kPlayfieldHeight};

// The playfield's rectangle in an output of outWidth x outHeight pixels.
PixelRect FitPlayfield(int outWidth, int outHeight);
// The playfield's rectangle in an output of outWidth x outHeight pixels as the scaling wants
// it: smooth and sharp use FitPlayfield; whole uses the largest whole multiple of 800 x 600 that
// fits, centred, and FitPlayfield when even 1x does not fit.
PixelRect PlacePlayfield(formats::Scaling scaling, int outWidth, int outHeight);
// Whether a window kept from an earlier run can be opened where it was: its size no smaller than
// a quarter of the playfield's each way and no larger than any screen could take, and enough of
// it on one of `screens` (their rectangles in the desktop's coordinates) to be seen and taken
// hold of. Screens come and go between runs; a window left on one that is gone is not.
bool PlacementUsable(const PixelRect& window, const std::vector<PixelRect>& screens);
// A point of the output (window pixels) in playfield pixels, clamped to the playfield, so the
// bars map onto its edges.
PixelPoint OutputToPlayfield(const PixelRect& fit, int x, int y);
// A rectangle of the playfield in output pixels.
PixelRect PlayfieldToOutput(const PixelRect& fit, const PixelRect& playfieldRect);

}  // namespace tessaril
