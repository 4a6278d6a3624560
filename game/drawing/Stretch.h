#pragma once
// Smooth (bilinear) and sharp (nearest pixel) stretching of a 32-bit picture into part of a larger
// one, by pixman. Every output pixel gets exactly the value SDL's linear stretch
// (SDL_SoftStretchLinear) gives it when stretching the whole picture, so that a frame can be
// brought up to date on screen one changed rectangle at a time and still look the same as one
// stretched whole.
#include <memory>

#include "game/drawing/PixelView.h"

union pixman_image;

namespace tessaril {

// Stretches as the functions below do, keeping pixman's descriptions of the pictures it last
// read and wrote from one call to the next: a present stretches the same two pictures every
// frame, and a new pair per changed rectangle would be allocated and freed 60 times a second.
// A picture is described anew when its pixels, size or stride differ from the last.
class Stretcher {
 public:
  Stretcher();
  ~Stretcher();
  Stretcher(const Stretcher&) = delete;
  Stretcher& operator=(const Stretcher&) = delete;

  // StretchLinearPart, or StretchNearestPart when nearest is set.
  bool Stretch(const PixelView& src, const PixelView& dst, const PixelRect& to,
               const PixelRect& part, bool nearest);

 private:
  struct Image {
    PixelView view;
    std::unique_ptr<pixman_image, void (*)(pixman_image*)> image;
    Image();
    pixman_image* For(const PixelView& v);
  };
  Image from_, onto_;
};

// Stretches all of src onto the rectangle `to` of dst (both 0xAARRGGBB, all four channels
// stretched), writing only the pixels of `to` that lie inside `part`. src is only read. Returns
// false, drawing nothing, when src is empty or `to` does not fit inside dst.
bool StretchLinearPart(const PixelView& src, const PixelView& dst, const PixelRect& to,
                       const PixelRect& part);

// The same with the nearest source pixel for each output pixel (pixman's nearest filter): sharp
// pixels at any size, and exact copies at whole multiples.
bool StretchNearestPart(const PixelView& src, const PixelView& dst, const PixelRect& to,
                        const PixelRect& part);

// The rectangle of dst (inside `to`) whose pixels depend on the pixels of `changed` in src when
// src is stretched onto `to`: what must be redrawn on screen after that part of src changed.
PixelRect StretchedBounds(int srcWidth, int srcHeight, const PixelRect& to,
                          const PixelRect& changed);
// The same for the nearest stretch.
PixelRect NearestStretchedBounds(int srcWidth, int srcHeight, const PixelRect& to,
                                 const PixelRect& changed);

}  // namespace tessaril
