#pragma once
// Where the 800 x 600 playfield sits in a window of any size: scaled as large as it fits,
// keeping its shape, centred, with black bars on the remaining sides.
#include <SDL.h>

namespace tessaril {

inline constexpr int kPlayfieldWidth = 800;
inline constexpr int kPlayfieldHeight = 600;

// The playfield's rectangle in an output of outWidth x outHeight pixels.
SDL_Rect FitPlayfield(int outWidth, int outHeight);
// A point of the output (window pixels) in playfield pixels, clamped to the playfield, so the
// bars map onto its edges.
SDL_Point OutputToPlayfield(const SDL_Rect& fit, int x, int y);
// A rectangle of the playfield in output pixels.
SDL_Rect PlayfieldToOutput(const SDL_Rect& fit, const SDL_Rect& playfieldRect);

}  // namespace tessaril
