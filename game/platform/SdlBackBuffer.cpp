/*
 * Replays a frame's recorded operations into a software surface and reports which pixels came out
 * different. Create must succeed before Flush does anything; Flush then asks the draw list which
 * rectangles to redraw and cuts them into strips, and each strip is saved, drawn again and
 * compared. Execute sends an operation through the renderer or straight into the surface's pixels.
 * Both paths write to the same memory, so they share one clip and the renderer's queue is flushed
 * wherever the other path, or the comparison, needs finished pixels.
 */
#include "game/platform/SdlBackBuffer.h"

#include <algorithm>
#include <iostream>

#include "game/drawing/Letterbox.h"
#include "game/drawing/TurnedBlit.h"
#include "game/drawing/Wave.h"
#include "game/platform/SurfaceView.h"

namespace tessaril {
namespace {

// Each cast keeps the low byte of its shift: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
void SetDrawColour(SDL_Renderer* r, std::uint32_t rgb) {
  SDL_SetRenderDrawColor(r, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                         static_cast<Uint8>(rgb), 255);
}

// One rectangle has to cover the playfield by itself; several that cover it together are still
// drawn in strips.
bool DrawsWhole(const std::vector<PixelRect>& rects) {
  return rects.size() == 1 && Contains(rects.front(), kPlayfield);
}

}  // namespace

SdlBackBuffer::~SdlBackBuffer() {
  // The caches hold textures of the renderer: empty them while it still exists.
  text_.Clear();
  pictures_.Clear();
}

bool SdlBackBuffer::Create() {
  back_.reset(SDL_CreateRGBSurfaceWithFormat(0, kPlayfieldWidth, kPlayfieldHeight, 32,
                                             SDL_PIXELFORMAT_ARGB8888));
  // The renderer is made only on a surface that exists, so the one test of renderer_ below catches
  // both failures.
  if (back_) renderer_.reset(SDL_CreateSoftwareRenderer(back_.get()));
  if (!renderer_) {
    std::cerr << "tessaril: cannot create the back buffer: " << SDL_GetError() << "\n";
    back_.reset();
    return false;
  }
  SDL_FillRect(back_.get(), nullptr, SDL_MapRGBA(back_->format, 0, 0, 0, 255));
  pictures_.SetRenderer(renderer_.get());
  text_.SetRenderer(renderer_.get());
  return true;
}

PixelView SdlBackBuffer::Pixels() const { return ViewOf(*back_); }

void SdlBackBuffer::Flush(DrawList& list, bool partial, std::vector<PixelRect>& changed) {
  // Without a back buffer the list is left uncommitted, its operations still pending.
  if (!list.HasPending() || !Ready()) return;
  const std::vector<PixelRect>& rects = list.Plan(partial);
  if (DrawsWhole(rects)) {
    // A frame drawn whole is presented whole.
    for (const DrawOp& op : list.Pending()) Execute(op);
    SDL_RenderFlush(renderer_.get());
    changed.push_back(kPlayfield);
  } else {
    for (const PixelRect& rect : rects) {
      // If StripRows gave 32, a rectangle 100 rows high would be drawn as strips of 32, 32, 32 and
      // 4 rows.
      const int stripRows = StripRows(rect.w);
      for (int top = rect.y; top < rect.Bottom(); top += stripRows)
        DrawAndCompare(list.Pending(),
                       {rect.x, top, rect.w, std::min(stripRows, rect.Bottom() - top)}, changed);
    }
    // A later whole frame sets no clip of its own and relies on finding none here.
    SetClip(nullptr);
  }
  // Comes last, because the loops above still read the list's rectangles and pending operations.
  list.Commit();
}

void SdlBackBuffer::DrawAndCompare(const std::vector<DrawOp>& ops, const PixelRect& strip,
                                   std::vector<PixelRect>& changed) {
  // The old pixels have to be saved before the first operation touches the strip.
  compare_.Save(Pixels(), strip);
  SetClip(&strip);
  // Operations run in their recorded order, so overlapping pictures are layered as in a whole
  // frame; those that miss the strip are skipped.
  for (const DrawOp& op : ops)
    if (Overlap(strip, op.bounds)) Execute(op);
  // The renderer may still hold queued commands; without this the comparison could read pixels not
  // yet drawn.
  SDL_RenderFlush(renderer_.get());
  compare_.Compare(Pixels(), strip, changed);
}

void SdlBackBuffer::SetClip(const PixelRect* rect) {
  if (rect != nullptr) {
    const SDL_Rect clip = ToSdl(*rect);
    SDL_RenderSetClipRect(renderer_.get(), &clip);
    // Kept beside the renderer's own clip for DrawOwnPixels, which bypasses the renderer.
    clip_ = *rect;
  } else {
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    clip_.reset();
  }
}

void SdlBackBuffer::Execute(const DrawOp& op) {
  SDL_Renderer* r = renderer_.get();
  if (op.kind == OpKind::Fill) {
    // A fill, not a clear: a clear would ignore the clip rectangle.
    SetDrawColour(r, op.colour);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    // A null rectangle means the whole target, cut down to the clip in force.
    SDL_RenderFillRect(r, nullptr);
    return;
  }
  if (op.kind == OpKind::Text) {
    text_.Draw(op.x, op.y, op.text, static_cast<Face>(op.face), op.pixelSize, op.colour);
    return;
  }
  if (op.ownPixels) {
    // Drawn into the back buffer itself: what the renderer still holds goes first.
    SDL_RenderFlush(r);
    DrawOwnPixels(op);
    return;
  }
  if (auto* texture = static_cast<SDL_Texture*>(op.texture.get())) DrawTexture(op, texture);
}

void SdlBackBuffer::DrawTexture(const DrawOp& op, SDL_Texture* texture) {
  SDL_Renderer* r = renderer_.get();
  const SDL_BlendMode blend = op.transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  switch (op.kind) {
    case OpKind::Add: {
      // Added as source * alpha / 255 (a key-colour pixel has alpha 0 and adds nothing),
      // saturating at white.
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
      SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(op.alpha));
      const SDL_Rect rect{op.x, op.y, op.width, op.height};
      SDL_RenderCopy(r, texture, nullptr, &rect);
      // The alpha is a state of the texture, not of this one copy, so it is put back to opaque for
      // the texture's next use.
      SDL_SetTextureAlphaMod(texture, 255);
      break;
    }
    case OpKind::Rotate: {
      SDL_SetTextureBlendMode(texture, blend);
      SDL_SetTextureAlphaMod(texture, 255);
      // The centre is a fraction of the drawn size, and op.x, op.y is where it lands. With x 400,
      // width 80 and centreX 0.5 the centre lies 40 pixels in, so the picture's left edge goes to
      // 360.
      const SDL_FPoint centre{static_cast<float>(op.centreX * op.width),
                              static_cast<float>(op.centreY * op.height)};
      const SDL_FRect dest{static_cast<float>(op.x) - centre.x, static_cast<float>(op.y) - centre.y,
                           static_cast<float>(op.width), static_cast<float>(op.height)};
      SDL_RenderCopyExF(r, texture, nullptr, &dest, Degrees(op.angle), &centre, SDL_FLIP_NONE);
      break;
    }
    case OpKind::Wave: {
      SDL_SetTextureBlendMode(texture, blend);
      SDL_SetTextureAlphaMod(texture, 255);
      // Each destination row is a copy of its own, one pixel high: the source row is picked for
      // the drawn height, and the row is then shifted sideways by the wave.
      for (int row = 0; row < op.height; ++row) {
        const SDL_Rect source{0, WaveSourceRow(row, op.pictureHeight, op.height), op.pictureWidth,
                              1};
        const SDL_Rect dest{op.x + WaveShift(op.wave, row), op.y + row, op.width, 1};
        SDL_RenderCopy(r, texture, &source, &dest);
      }
      break;
    }
    default:
      break;
  }
}

void SdlBackBuffer::DrawOwnPixels(const DrawOp& op) {
  // No clip means that the whole playfield may be drawn.
  const PixelRect clip = clip_.value_or(kPlayfield);
  switch (op.kind) {
    case OpKind::Image: {
      // Copied as its texture would draw it: the key colour left out when transparent, every
      // other pixel opaque.
      SDL_Surface* source = pictureSurfaces_.Get(op.pixels, op.pictureWidth, op.pictureHeight,
                                                 op.transparent, op.keyColour);
      if (source == nullptr) return;
      const SDL_Rect sdlClip = ToSdl(clip);
      // Set anew for each copy, so that the clip of an earlier strip does not cut this one; null
      // opens the whole surface.
      SDL_SetClipRect(back_.get(), clip_ ? &sdlClip : nullptr);
      SDL_Rect dest{op.x, op.y, op.pictureWidth, op.pictureHeight};
      SDL_BlitSurface(source, nullptr, back_.get(), &dest);
      break;
    }
    case OpKind::Rotate: {
      const float centreX = static_cast<float>(op.centreX * op.width);
      const float centreY = static_cast<float>(op.centreY * op.height);
      // Takes the same corner and turning centre as the Rotate case of DrawTexture, so both ways
      // put the picture in the same place.
      DrawTurned(Pixels(), clip, op.Picture(), static_cast<float>(op.x) - centreX,
                 static_cast<float>(op.y) - centreY, centreX, centreY, Degrees(op.angle));
      break;
    }
    case OpKind::Wave:
      DrawWave(Pixels(), clip, op.Picture(), op.x, op.y, op.height, op.wave);
      break;
    default:
      break;
  }
}

// Empties the caches only; the back buffer keeps its pixels and its renderer.
void SdlBackBuffer::ResetTextures() {
  pictures_.Clear();
  pictureSurfaces_.Clear();
  text_.Clear();
}

}  // namespace tessaril
