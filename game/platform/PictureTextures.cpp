/*
 * Turns pictures of 0x00RRGGBB pixels into things SDL can draw, and reads a renderer's drawing
 * back into such a picture. One cache builds a texture per picture item and rebuilds it when
 * anything recorded at the last build differs. The other finds surfaces by pixel address, size and
 * key colour, and these borrow the picture's memory. Neither takes a lock.
 */
#include "game/platform/PictureTextures.h"

#include <vector>

namespace tessaril {

sdl::TexturePtr MakePictureTexture(SDL_Renderer* renderer, const Bitmap& picture, bool transparent,
                                   std::uint32_t keyColour) {
  if (renderer == nullptr || picture.Width <= 0 || picture.Height <= 0) return nullptr;
  std::vector<std::uint32_t> argb(picture.Pixels.size());
  const std::uint32_t key = keyColour & 0xFFFFFF;
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const std::uint32_t rgb = picture.Pixels[i] & 0xFFFFFF;
    // With key 0xFF00FF, a pixel 0x00FF00FF becomes 0 and 0x00123456 becomes 0xFF123456; the top
    // byte of the source never counts.
    argb[i] = (transparent && rgb == key) ? 0u : (0xFF000000u | rgb);
  }
  sdl::TexturePtr texture(SDL_CreateTexture(
      renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, picture.Width, picture.Height));
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture.get(), nullptr, argb.data(),
                    picture.Width * static_cast<int>(sizeof(std::uint32_t)));
  return texture;
}

Bitmap ReadRenderTarget(SDL_Renderer* renderer, SDL_Texture* target) {
  if (renderer == nullptr) return {};
  int width = 0, height = 0;
  if (target == nullptr) {
    SDL_GetRendererOutputSize(renderer, &width, &height);
  } else {
    SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
  }
  if (width <= 0 || height <= 0) return {};
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, target);
  Bitmap out(width, height);
  const int result = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          out.Pixels.data(), width * 4);
  // Put back before the result is looked at, so a failed read also leaves the renderer's target as
  // it was.
  SDL_SetRenderTarget(renderer, previous);
  if (result != 0) return {};
  for (std::uint32_t& p : out.Pixels) p &= 0xFFFFFF;
  return out;
}

void PictureTextures::SetRenderer(SDL_Renderer* renderer) {
  // A texture belongs to the renderer that made it, so none may outlast a change; setting the same
  // renderer again keeps the cache.
  if (renderer != renderer_) cache_.clear();
  renderer_ = renderer;
}

std::shared_ptr<SDL_Texture> PictureTextures::Get(const PictureItem& item) {
  const Bitmap& picture = item.Picture();
  // A new item gets an empty entry here, whose null texture forces a build below; a failed build
  // stays null and is tried again at the next call.
  Entry& entry = cache_[&item];
  if (!entry.texture || entry.version != item.Version() || entry.pixels != picture.Pixels.data() ||
      entry.width != picture.Width || entry.height != picture.Height ||
      entry.transparent != item.Transparent() || entry.keyColour != item.KeyColour()) {
    entry.texture = std::shared_ptr<SDL_Texture>(
        MakePictureTexture(renderer_, picture, item.Transparent(), item.KeyColour()));
    entry.version = item.Version();
    entry.pixels = picture.Pixels.data();
    entry.width = picture.Width;
    entry.height = picture.Height;
    entry.transparent = item.Transparent();
    entry.keyColour = item.KeyColour();
  }
  return entry.texture;
}

SDL_Surface* PictureSurfaces::Get(const void* pixels, int width, int height, bool transparent,
                                  std::uint32_t keyColour) {
  if (pixels == nullptr || width <= 0 || height <= 0) return nullptr;
  const std::uint32_t key = keyColour & 0xFFFFFF;
  // An opaque picture ignores its key colour, so 0 stands in and calls differing only there share
  // one surface.
  const Key k{pixels, width, height, transparent, transparent ? key : 0};
  if (auto it = cache_.find(k); it != cache_.end()) return it->second.get();
  // Pictures come and go only with the loading step and the paddle's sizes: a cache this big
  // holds stale entries only.
  if (cache_.size() >= 4096) cache_.clear();
  sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<void*>(pixels), width, height, 32, width * 4, SDL_PIXELFORMAT_XRGB8888));
  if (!surface) return nullptr;
  SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
  if (transparent) SDL_SetColorKey(surface.get(), SDL_TRUE, key);
  // The cache keeps ownership: the pointer returned holds only until the cache is cleared, by
  // Clear or by the size limit above.
  return cache_.emplace(k, std::move(surface)).first->second.get();
}

}  // namespace tessaril
