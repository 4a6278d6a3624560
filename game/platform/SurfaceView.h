#pragma once
// SDL's surfaces and rectangles as the drawing layer sees them, and back.
#include <SDL.h>

#include <cstdint>

#include "game/drawing/PixelView.h"
#include "game/engine/Bitmap.h"

namespace tessaril {

// The pixels of a 32-bit surface.
inline PixelView ViewOf(SDL_Surface& surface) {
  return {static_cast<std::uint32_t*>(surface.pixels), surface.w, surface.h, surface.pitch / 4};
}

inline PixelRect FromSdl(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }
inline SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

// A 32-bit surface's pixels as 0x00RRGGBB; empty for none or another depth.
inline Bitmap ReadSurface(SDL_Surface* surface) {
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return {};
  const PixelView view = ViewOf(*surface);
  Bitmap out(view.width, view.height);
  for (int y = 0; y < view.height; ++y)
    for (int x = 0; x < view.width; ++x) out.At(x, y) = view.Row(y)[x] & 0xFFFFFF;
  return out;
}

}  // namespace tessaril
