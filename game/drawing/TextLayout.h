#pragma once
// A line of text laid out left to right with the face's kerning, glyphs the face lacks taken
// from the plain fallback face, and rasterised by FreeType into plain pixels.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/drawing/FontLibrary.h"

namespace tessaril {

// The text as tall as the face's line, the baseline at the face's ascent, as wide as the pen's
// travel (wider where a glyph reaches past either end): every pixel (0xAARRGGBB, rows of width)
// has the text's colour, and its alpha is the glyphs' coverage.
struct TextImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  bool Empty() const { return width <= 0 || height <= 0; }
};

// Empty for empty text or when no font can be opened. colour is 0x00RRGGBB.
TextImage RasteriseText(FontLibrary& fonts, std::string_view text, Face face, int pixelSize,
                        std::uint32_t colour);
// The width RasteriseText gives the text, without rasterising it.
int TextWidth(FontLibrary& fonts, std::string_view text, Face face, int pixelSize);

}  // namespace tessaril
