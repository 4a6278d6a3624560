#pragma once
// Textures of the picture items, made once per picture: the item's key colour becomes
// transparent (alpha 0) when the texture is built, and a replaced picture (its Version grows)
// gets a new texture at its next use. And the way back: what a renderer drew, as a picture.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "game/engine/Bitmap.h"
#include "game/engine/ImageList.h"
#include "game/platform/SdlHandles.h"

namespace tessaril {

// A texture of the picture: ARGB with alpha 0 at every pixel of the key colour when
// transparent, opaque otherwise. nullptr for an empty picture or on failure.
sdl::TexturePtr MakePictureTexture(SDL_Renderer* renderer, const Bitmap& picture, bool transparent,
                                   std::uint32_t keyColour);

// What the renderer's target holds, as 0x00RRGGBB pixels: the window's drawing when target is
// nullptr, else the texture, which must be a render target. The renderer's own target is left as
// it was. Empty without a renderer or when SDL cannot read it.
Bitmap ReadRenderTarget(SDL_Renderer* renderer, SDL_Texture* target = nullptr);

class PictureTextures {
 public:
  void SetRenderer(SDL_Renderer* renderer);
  // The texture of the item's current picture; nullptr for an empty picture. Shared: a texture
  // replaced in the cache lives on while a drawing still waiting for it holds it.
  std::shared_ptr<SDL_Texture> Get(const PictureItem& item);
  void Clear() { cache_.clear(); }

 private:
  struct Entry {
    std::shared_ptr<SDL_Texture> texture;
    std::uint64_t version = 0;
    // With version, these tell a new item at a reused address apart.
    const void* pixels = nullptr;
    int width = 0, height = 0;
    bool transparent = false;
    std::uint32_t keyColour = 0;
  };
  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<const PictureItem*, Entry> cache_;
};

// Surfaces over pictures' own pixels (nothing copied), for drawing them at their own size: the
// key colour set when transparent. One per distinct picture; since a surface only points at the
// pixels, one made for a picture whose vector was freed and reused is still right.
class PictureSurfaces {
 public:
  // nullptr for an empty picture or when SDL cannot make the surface.
  SDL_Surface* Get(const void* pixels, int width, int height, bool transparent,
                   std::uint32_t keyColour);
  void Clear() { cache_.clear(); }

 private:
  struct Key {
    const void* pixels;
    int width, height;
    bool transparent;
    std::uint32_t keyColour;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.pixels) ^ (static_cast<std::size_t>(k.width) << 20) ^
             static_cast<std::size_t>(k.height) ^ (static_cast<std::size_t>(k.keyColour) << 1) ^
             static_cast<std::size_t>(k.transparent);
    }
  };
  std::unordered_map<Key, sdl::SurfacePtr, KeyHash> cache_;
};

}  // namespace tessaril
