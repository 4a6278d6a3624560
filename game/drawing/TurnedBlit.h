#pragma once
// A picture turned about a point, drawn straight into 32-bit pixels: pixel for pixel what
// SDL's software renderer draws for a texture of the picture's own size turned the same way
// (nearest pixel, the same stepping through the picture, the same placement), but without the
// two surfaces that renderer makes, clears and blends for every turned copy, which cost the
// menu a third of its time.
#include "game/drawing/PixelView.h"

namespace tessaril {

// Draws the picture with its top-left corner at (left, top) before turning, turned by degrees
// (clockwise on the screen) about (centreX, centreY) of the picture, into target within clip,
// every pixel drawn opaque. False, drawing nothing, where the result is not known to equal the
// renderer's: a picture placed left of or above the target's origin.
bool DrawTurned(const PixelView& target, const PixelRect& clip, const PictureView& picture,
                float left, float top, float centreX, float centreY, double degrees);

}  // namespace tessaril
