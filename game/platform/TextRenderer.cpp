/*
 * Turns strings into textures and draws them on an SDL renderer. Draw and Measure both go through
 * Lookup, which finds the string in the cache or rasterises and stores it, then stamps the entry
 * with the frame counter. EndFrame advances that counter and evicts by those stamps.
 * RasteriseToSurface bypasses the cache and gives its caller a surface to own.
 */
#include "game/platform/TextRenderer.h"

#include <algorithm>
#include <cstring>

namespace tessaril {
namespace {

// Above this many cached strings, those not drawn in the last few frames are dropped (the
// debug overlay's frame rate and the score make new strings all the time).
constexpr std::size_t kCacheLimit = 256;
constexpr std::uint64_t kKeepFrames = 2;

// A surface over the image's own pixels (nothing copied).
sdl::SurfacePtr Over(TextImage& image) {
  // The surface borrows image.pixels, so the image must outlive it.
  return sdl::SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width,
                                                            image.height, 32, image.width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace

sdl::SurfacePtr RasteriseToSurface(FontLibrary& fonts, std::string_view text, Face face,
                                   int pixelSize, std::uint32_t colour) {
  TextImage image = RasteriseText(fonts, text, face, pixelSize, colour);
  if (image.Empty()) return nullptr;
  sdl::SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  // Copied row by row because the surface's pitch may exceed width * 4.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                image.pixels.data() + static_cast<std::size_t>(y) * image.width,
                static_cast<std::size_t>(image.width) * 4);
  return surface;
}

void TextRenderer::SetRenderer(SDL_Renderer* renderer) {
  // A texture is only usable with the renderer that created it.
  if (renderer != renderer_) cache_.clear();
  renderer_ = renderer;
}

TextRenderer::Entry* TextRenderer::Lookup(std::string_view text, Face face, int pixelSize,
                                          std::uint32_t colour) {
  if (renderer_ == nullptr || text.empty()) return nullptr;
  std::string key;
  key.reserve(text.size() + 16);
  // The colons keep the numbers apart: without them size 12 with colour 3 and size 1 with colour
  // 23 would share a key. The text goes last, so colons inside it are harmless.
  key += static_cast<char>('0' + static_cast<int>(face));
  key += std::to_string(pixelSize);
  key += ':';
  key += std::to_string(colour & 0xFFFFFF);
  key += ':';
  key += text;
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    Entry entry;
    TextImage image = RasteriseText(fonts_, text, face, pixelSize, colour);
    // When nothing can be rasterised, the entry is still stored, 0 x 0 and without a texture, so
    // the attempt is not repeated on every call.
    if (sdl::SurfacePtr surface = image.Empty() ? nullptr : Over(image)) {
      entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
      entry.width = image.width;
      entry.height = image.height;
      if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    }
    it = cache_.emplace(std::move(key), std::move(entry)).first;
  }
  // Measuring counts as use too, not just drawing.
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
  // An entry stamped 10 survives while frame_ is 11 or 12 and goes at 13 (10 + 2 < 13). Strings in
  // steady use stay, even if they alone exceed the limit.
  std::erase_if(cache_,
                [&](const auto& item) { return item.second.lastUsed + kKeepFrames < frame_; });
}

}  // namespace tessaril
