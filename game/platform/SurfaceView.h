#pragma once
// SDL's surfaces and rectangles as the drawing layer sees them, and back.
#include <SDL.h>

#include <cstdint>

#include "game/drawing/PixelView.h"

namespace tessaril {

// The pixels of a 32-bit surface.
inline PixelView ViewOf(SDL_Surface& surface) {
  return {static_cast<std::uint32_t*>(surface.pixels), surface.w, surface.h, surface.pitch / 4};
}

inline PixelRect FromSdl(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }
inline SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace tessaril
