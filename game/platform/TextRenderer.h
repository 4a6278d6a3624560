#pragma once
// Text output onto one SDL renderer: UTF-8 strings laid out left to right with the face's
// kerning and rasterised with FreeType, glyphs the face lacks taken from the plain fallback face,
// and every rendered string kept as a texture so that a screen of unchanged texts costs no
// rasterising.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/platform/FontLibrary.h"
#include "game/platform/SdlHandles.h"

namespace tessaril {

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

  // The text rasterised into a new ARGB surface as tall as the face's line, the baseline at the
  // face's ascent, as wide as the pen's travel (wider where a glyph reaches past either end):
  // every pixel has the text's colour, and its alpha is the glyphs' coverage. nullptr for empty
  // text or when no font can be opened.
  sdl::SurfacePtr Rasterise(std::string_view text, Face face, int pixelSize, std::uint32_t colour);
  // The width Rasterise gives the text, without making a surface or a texture.
  int Width(std::string_view text, Face face, int pixelSize);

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
