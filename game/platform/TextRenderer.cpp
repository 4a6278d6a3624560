#include "game/platform/TextRenderer.h"

#include <algorithm>
#include <vector>

#include "formats/Utf8.h"

namespace tessaril {
namespace {

// Above this many cached strings, those not drawn in the last few frames are dropped (the
// debug overlay's frame rate and the score make new strings all the time).
constexpr std::size_t kCacheLimit = 256;
constexpr std::uint64_t kKeepFrames = 2;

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

void TextRenderer::SetRenderer(SDL_Renderer* renderer) {
  if (renderer != renderer_) cache_.clear();
  renderer_ = renderer;
}

int TextRenderer::Width(std::string_view text, Face face, int pixelSize) {
  const Fonts fonts{fonts_.Get(face, pixelSize), fonts_.Get(Face::Plain, pixelSize)};
  if (fonts.Line() == nullptr) return 0;
  return LayOut(text, fonts, false).width;
}

sdl::SurfacePtr TextRenderer::Rasterise(std::string_view text, Face face, int pixelSize,
                                        std::uint32_t colour) {
  if (text.empty()) return nullptr;
  const Fonts fonts{fonts_.Get(face, pixelSize), fonts_.Get(Face::Plain, pixelSize)};
  if (fonts.Line() == nullptr) return nullptr;
  const Layout layout = LayOut(text, fonts, true);
  if (layout.width <= 0 || layout.height <= 0) return nullptr;

  sdl::SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  const std::uint32_t rgb = colour & 0xFFFFFF;
  auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
  const int stride = surface->pitch / 4;
  for (int y = 0; y < layout.height; ++y) std::fill_n(pixels + y * stride, layout.width, rgb);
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
  return surface;
}

TextRenderer::Entry* TextRenderer::Lookup(std::string_view text, Face face, int pixelSize,
                                          std::uint32_t colour) {
  if (renderer_ == nullptr || text.empty()) return nullptr;
  std::string key;
  key.reserve(text.size() + 16);
  key += static_cast<char>('0' + static_cast<int>(face));
  key += std::to_string(pixelSize);
  key += ':';
  key += std::to_string(colour & 0xFFFFFF);
  key += ':';
  key += text;
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    Entry entry;
    if (sdl::SurfacePtr surface = Rasterise(text, face, pixelSize, colour)) {
      entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
      entry.width = surface->w;
      entry.height = surface->h;
      if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    }
    it = cache_.emplace(std::move(key), std::move(entry)).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

void TextRenderer::Draw(int x, int y, std::string_view text, Face face, int pixelSize,
                        std::uint32_t colour) {
  Entry* entry = Lookup(text, face, pixelSize, colour);
  if (entry == nullptr || !entry->texture) return;
  const SDL_Rect dest{x, y, entry->width, entry->height};
  SDL_RenderCopy(renderer_, entry->texture.get(), nullptr, &dest);
}

SDL_Point TextRenderer::Measure(std::string_view text, Face face, int pixelSize,
                                std::uint32_t colour) {
  Entry* entry = Lookup(text, face, pixelSize, colour);
  if (entry == nullptr) return {0, 0};
  return {entry->width, entry->height};
}

void TextRenderer::EndFrame() {
  ++frame_;
  if (cache_.size() <= kCacheLimit) return;
  std::erase_if(cache_,
                [&](const auto& item) { return item.second.lastUsed + kKeepFrames < frame_; });
}

}  // namespace tessaril
