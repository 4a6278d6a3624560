#pragma once
// Text output onto one SDL renderer: lines laid out and rasterised by the drawing layer
// (game/drawing/TextLayout.h), every rendered string kept as a texture so that a screen of
// unchanged texts costs no rasterising.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/drawing/FontLibrary.h"
#include "game/drawing/TextLayout.h"
#include "game/platform/SdlHandles.h"

namespace tessaril {

// The text rasterised into a new ARGB surface (see RasteriseText); nullptr for empty text or
// when no font can be opened.
sdl::SurfacePtr RasteriseToSurface(FontLibrary& fonts, std::string_view text, Face face,
                                   int pixelSize, std::uint32_t colour);

class TextRenderer {
 public:
  explicit TextRenderer(FontLibrary& fonts) : fonts_(fonts) {}
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // The renderer the textures belong to; changing it drops every cached texture.
  void SetRenderer(SDL_Renderer* renderer);

  // Draws text with its top-left corner at (x, y), no background; colour is 0x00RRGGBB.
  void Draw(int x, int y, std::string_view text, Face face, int pixelSize, std::uint32_t colour);
  // Width and height the text takes in pixels (0 x 0 for empty text). Measured in the colour it
  // is to be drawn in, the text is rasterised once for both.
  SDL_Point Measure(std::string_view text, Face face, int pixelSize, std::uint32_t colour = 0);

  // Called once a frame: strings not drawn for a while leave the cache once it grows large.
  void EndFrame();
  // Drops every texture (the renderer lost them, or is going away).
  void Clear() { cache_.clear(); }
  std::size_t CachedCount() const { return cache_.size(); }

  // RasteriseToSurface and TextWidth with this renderer's fonts.
  sdl::SurfacePtr Rasterise(std::string_view text, Face face, int pixelSize, std::uint32_t colour) {
    return RasteriseToSurface(fonts_, text, face, pixelSize, colour);
  }
  int Width(std::string_view text, Face face, int pixelSize) {
    return TextWidth(fonts_, text, face, pixelSize);
  }

 private:
  struct Entry {
    sdl::TexturePtr texture;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
  };
  Entry* Lookup(std::string_view text, Face face, int pixelSize, std::uint32_t colour);

  FontLibrary& fonts_;
  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<std::string, Entry> cache_;
  std::uint64_t frame_ = 0;
};

}  // namespace tessaril
