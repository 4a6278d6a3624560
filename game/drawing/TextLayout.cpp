#include "game/drawing/TextLayout.h"

#include <algorithm>
#include <cstddef>

#include "formats/Utf8.h"

namespace tessaril {
namespace {

// The face for the text and the plain face for the characters it lacks (the same font when the
// text is in the plain face); nullptr where one cannot be opened.
struct Fonts {
  Font* primary = nullptr;
  Font* fallback = nullptr;
  Font* Line() const { return primary != nullptr ? primary : fallback; }
};

// Where each glyph of a line goes and how big the line's box is.
struct Layout {
  struct Placed {
    int x = 0, y = 0, width = 0, rows = 0;  // the image's top-left corner in the box
    std::size_t offset = 0;                 // of its coverage in Layout::coverage
  };
  int width = 0, height = 0;
  std::vector<Placed> glyphs;  // those with an image
  std::vector<std::uint8_t> coverage;
};

// Lays the text out left to right, each character in the first font that has it, neighbours in
// one font kerned. The pen keeps fractions of a pixel; each glyph goes at the whole pixel left of
// it. The box reaches from the pen's start (or further left, if a glyph's image does) to its
// end (or further right, if an image does); it is as tall as the line's font, taller if a
// fallback glyph is used and that face reaches further below the baseline. Images are copied
// only if asked for.
Layout LayOut(std::string_view text, const Fonts& fonts, bool withImages) {
  Layout layout;
  const Font* line = fonts.Line();
  long pen = 0;  // 64ths of a pixel
  int left = 0, right = 0;
  bool fellBack = false;
  const Font* previousFont = nullptr;
  std::uint32_t previousGlyph = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t character = formats::kReplacementCharacter;
    if (!formats::DecodeUtf8(text, pos, character)) ++pos;  // a malformed byte shows as U+FFFD
    const Font* font = fonts.primary;
    std::uint32_t glyph = font != nullptr ? font->GlyphOf(character) : 0;
    if (glyph == 0 && fonts.fallback != nullptr && fonts.fallback != font) {
      const std::uint32_t fallbackGlyph = fonts.fallback->GlyphOf(character);
      if (fallbackGlyph != 0 || font == nullptr) {
        font = fonts.fallback;
        glyph = fallbackGlyph;
      }
    }
    if (font == previousFont) pen += font->Kerning(previousGlyph, glyph);
    previousFont = font;
    previousGlyph = glyph;
    Font::Image image;
    if (!font->Render(glyph, image)) continue;
    if (font != line) fellBack = true;
    const int x = static_cast<int>(pen >> 6);  // floor, also left of 0
    pen += static_cast<long>(image.advance) * 64;
    if (image.width == 0) continue;
    Layout::Placed placed{x + image.left, line->Ascent() - image.top, image.width, image.rows,
                          layout.coverage.size()};
    left = std::min(left, placed.x);
    right = std::max(right, placed.x + placed.width);
    if (withImages) {
      for (int row = 0; row < image.rows; ++row) {
        const std::uint8_t* from = image.coverage + static_cast<std::ptrdiff_t>(row) * image.pitch;
        layout.coverage.insert(layout.coverage.end(), from, from + image.width);
      }
      layout.glyphs.push_back(placed);
    }
  }
  right = std::max(right, static_cast<int>(pen >> 6));
  layout.width = right - left;
  for (Layout::Placed& placed : layout.glyphs) placed.x -= left;
  layout.height = line->Height();
  if (fellBack && fonts.fallback != nullptr)
    layout.height = std::max(layout.height,
                             line->Ascent() + fonts.fallback->Height() - fonts.fallback->Ascent());
  return layout;
}

}  // namespace

int TextWidth(FontLibrary& library, std::string_view text, Face face, int pixelSize) {
  const Fonts fonts{library.Get(face, pixelSize), library.Get(Face::Plain, pixelSize)};
  if (fonts.Line() == nullptr) return 0;
  return LayOut(text, fonts, false).width;
}

TextImage RasteriseText(FontLibrary& library, std::string_view text, Face face, int pixelSize,
                        std::uint32_t colour) {
  if (text.empty()) return {};
  const Fonts fonts{library.Get(face, pixelSize), library.Get(Face::Plain, pixelSize)};
  if (fonts.Line() == nullptr) return {};
  const Layout layout = LayOut(text, fonts, true);
  if (layout.width <= 0 || layout.height <= 0) return {};

  TextImage image;
  image.width = layout.width;
  image.height = layout.height;
  const std::uint32_t rgb = colour & 0xFFFFFF;
  image.pixels.assign(static_cast<std::size_t>(layout.width) * layout.height, rgb);
  std::uint32_t* pixels = image.pixels.data();
  const int stride = layout.width;
  for (const Layout::Placed& glyph : layout.glyphs) {
    // Rows outside the box are cut off (the fallback face may reach higher than the line's).
    const int fromRow = std::max(0, -glyph.y);
    const int toRow = std::min(glyph.rows, layout.height - glyph.y);
    for (int row = fromRow; row < toRow; ++row) {
      const std::uint8_t* from =
          layout.coverage.data() + glyph.offset + static_cast<std::size_t>(row) * glyph.width;
      std::uint32_t* to = pixels + (glyph.y + row) * stride + glyph.x;
      for (int column = 0; column < glyph.width; ++column) {
        // Where neighbours overlap, the stronger coverage wins.
        const std::uint32_t alpha = std::max<std::uint32_t>(to[column] >> 24, from[column]);
        to[column] = alpha << 24 | rgb;
      }
    }
  }
  return image;
}

}  // namespace tessaril
