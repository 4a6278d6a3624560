#pragma once
// A picture turned about a point, drawn straight into a 32-bit surface: pixel for pixel what
// SDL's software renderer draws for a texture of the picture's own size turned the same way
// (nearest pixel, the same stepping through the picture, the same placement), but without the
// two surfaces that renderer makes, clears and blends for every turned copy, which cost the
// menu a third of its time.
#include <SDL.h>

#include <cstdint>

namespace tessaril {

struct TurnedPicture {
  const std::uint32_t* pixels = nullptr;  // 0x00RRGGBB, rows of width
  int width = 0, height = 0;
  bool transparent = false;  // pixels of the key colour are left out
  std::uint32_t keyColour = 0;
};

// Draws the picture with its top-left corner at (left, top) before turning, turned by degrees
// (clockwise on the screen) about (centreX, centreY) of the picture, into target (ARGB8888)
// within clip. False, drawing nothing, where the result is not known to equal the renderer's:
// a picture placed left of or above the surface's origin, or a target of another format.
bool DrawTurned(SDL_Surface& target, const SDL_Rect& clip, const TurnedPicture& picture, float left,
                float top, float centreX, float centreY, double degrees);

}  // namespace tessaril
