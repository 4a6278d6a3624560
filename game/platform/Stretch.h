#pragma once
// Smooth (bilinear) stretching of a 32-bit picture into part of a larger one, giving for every
// output pixel exactly the value SDL's linear stretch (SDL_SoftStretchLinear) gives it when
// stretching the whole picture, so that a frame can be brought up to date on screen one
// changed rectangle at a time and still look the same as one stretched whole.
#include <SDL.h>

namespace tessaril {

// Stretches all of src (32 bits a pixel) onto the rectangle `to` of dst (32 bits a pixel, the
// same channel order), writing only the pixels of `to` that lie inside `part` (in dst's
// coordinates). Returns false, drawing nothing, when a surface is not 32 bits a pixel or `to`
// does not fit inside dst.
bool StretchLinearPart(const SDL_Surface& src, SDL_Surface& dst, const SDL_Rect& to,
                       const SDL_Rect& part);

// The rectangle of dst (inside `to`) whose pixels depend on the pixels of `changed` in src when
// src is stretched onto `to`: what must be redrawn on screen after that part of src changed.
SDL_Rect StretchedBounds(int srcWidth, int srcHeight, const SDL_Rect& to, const SDL_Rect& changed);

}  // namespace tessaril
