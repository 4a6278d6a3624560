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

struct Run {
  TTF_Font* font = nullptr;
  std::string text;
};

// Splits text into runs of one font each: the face's own glyphs where it has them, the
// fallback's where only the fallback has them.
std::vector<Run> SplitRuns(std::string_view text, TTF_Font* primary, TTF_Font* fallback) {
  std::vector<Run> runs;
  for (const std::string& character : formats::SplitUtf8(text)) {
    const char32_t cp = formats::DecodeUtf8Character(character);
    TTF_Font* font = primary;
    if (primary == nullptr || !TTF_GlyphIsProvided32(primary, cp)) {
      if (fallback != nullptr && TTF_GlyphIsProvided32(fallback, cp)) font = fallback;
    }
    if (font == nullptr) font = fallback;
    if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
    runs.back().text += character;
  }
  return runs;
}

}  // namespace

void TextRenderer::SetRenderer(SDL_Renderer* renderer) {
  if (renderer != renderer_) cache_.clear();
  renderer_ = renderer;
}

sdl::SurfacePtr TextRenderer::Rasterise(std::string_view text, Face face, int pixelSize,
                                        std::uint32_t colour) {
  if (text.empty()) return nullptr;
  TTF_Font* primary = fonts_.Get(face, pixelSize);
  TTF_Font* fallback = face == Face::Plain ? primary : fonts_.Get(Face::Plain, pixelSize);
  if (primary == nullptr && fallback == nullptr) return nullptr;
  const SDL_Color fg{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                     static_cast<Uint8>(colour), 255};

  const std::vector<Run> runs = SplitRuns(text, primary, fallback);
  if (runs.size() == 1) {
    return sdl::SurfacePtr(TTF_RenderUTF8_Blended(runs[0].font, runs[0].text.c_str(), fg));
  }
  // Several fonts: rasterise each run and put them side by side on a common baseline.
  TTF_Font* lineFont = primary != nullptr ? primary : fallback;
  const int ascent = TTF_FontAscent(lineFont);
  std::vector<sdl::SurfacePtr> pieces;
  int width = 0, height = TTF_FontHeight(lineFont);
  for (const Run& run : runs) {
    pieces.emplace_back(TTF_RenderUTF8_Blended(run.font, run.text.c_str(), fg));
    if (!pieces.back()) continue;
    width += pieces.back()->w;
    height = std::max(height, ascent - TTF_FontAscent(run.font) + pieces.back()->h);
  }
  if (width == 0) return nullptr;
  sdl::SurfacePtr line(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!line) return nullptr;
  SDL_FillRect(line.get(), nullptr, 0);
  int x = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SDL_Surface* piece = pieces[i].get();
    if (piece == nullptr) continue;
    SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);  // runs do not overlap: copy as is
    SDL_Rect at{x, std::max(0, ascent - TTF_FontAscent(runs[i].font)), piece->w, piece->h};
    SDL_BlitSurface(piece, nullptr, line.get(), &at);
    x += piece->w;
  }
  return line;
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
