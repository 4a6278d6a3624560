#pragma once
// The 800 x 600 back buffer and the drawing of a frame's operations into it: a plain surface
// drawn by SDL's software renderer, and by the drawing layer straight into its pixels where that
// is the same to the pixel and cheaper (pictures at their own size, turned or as a wave). Only
// where the new frame differs from the one shown is drawn again, in strips, and of that only
// the pixels that came out different are handed on to be presented.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/drawing/DrawList.h"
#include "game/drawing/FontLibrary.h"
#include "game/drawing/StripCompare.h"
#include "game/engine/Bitmap.h"
#include "game/platform/PictureTextures.h"
#include "game/platform/SdlHandles.h"
#include "game/platform/TextRenderer.h"

namespace tessaril {

class SdlBackBuffer {
 public:
  explicit SdlBackBuffer(FontLibrary& fonts) : text_(fonts) {}
  ~SdlBackBuffer();
  SdlBackBuffer(const SdlBackBuffer&) = delete;
  SdlBackBuffer& operator=(const SdlBackBuffer&) = delete;

  // Makes the surface, black, and its renderer; false (said on stderr) if it cannot.
  bool Create();
  bool Ready() const { return renderer_ != nullptr; }
  SDL_Surface& Surface() const { return *back_; }

  // The texture the renderer draws the item's picture from; nullptr for an empty picture.
  std::shared_ptr<SDL_Texture> TextureOf(const PictureItem& item) { return pictures_.Get(item); }
  // The size of a text's image, rasterised once for measuring and drawing.
  SDL_Point TextSize(std::string_view text, Face face, int pixelSize, std::uint32_t colour) {
    return text_.Measure(text, face, pixelSize, colour);
  }

  // Brings the back buffer up to the list's pending operations and commits them; appends to
  // changed the playfield rectangles whose pixels came out different.
  void Flush(DrawList& list, bool partial, std::vector<PixelRect>& changed);
  // Called once a frame, for the text cache.
  void EndFrame() { text_.EndFrame(); }
  // The renderer lost its textures: they are made again at their next use.
  void ResetTextures();

 private:
  // Draws the operations again inside one strip and appends what changed in it.
  void DrawAndCompare(const std::vector<DrawOp>& ops, const PixelRect& strip,
                      std::vector<PixelRect>& changed);
  void Execute(const DrawOp& op);
  // The operations the renderer draws from the picture's texture.
  void DrawTexture(const DrawOp& op, SDL_Texture* texture);
  // The operations drawn from pictures' own pixels, straight into the back buffer.
  void DrawOwnPixels(const DrawOp& op);
  // The renderer and the back buffer's own drawing keep to the same clip; none outside a flush.
  void SetClip(const PixelRect* rect);
  PixelView Pixels() const;

  // Declared in this order so that textures go before the renderer, and the renderer before its
  // surface.
  sdl::SurfacePtr back_;
  sdl::RendererPtr renderer_;  // the software renderer drawing into back_
  PictureTextures pictures_;
  PictureSurfaces pictureSurfaces_;
  TextRenderer text_;
  std::optional<PixelRect> clip_;  // the renderer's clip while a flush draws; none: everything
  StripCompare compare_;
};

}  // namespace tessaril
