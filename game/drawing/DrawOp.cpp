/*
 * Turns each drawing call into a self-contained value that can be compared with the last frame's.
 * The factories refuse calls that would draw nothing, copy in what the pixels depend on, and work
 * out the bounds, which DrawList::Record later clips to the playfield. DrawList then matches
 * operations by equality, redraws the bounds of those left unmatched, and widens its rectangles
 * around those marked whole. Bounds must therefore never be too small, or old pixels would stay on
 * the screen.
 */
#include "game/drawing/DrawOp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "game/drawing/Letterbox.h"

namespace tessaril {
namespace {

// The picture's fields of an operation.
DrawOp OfPicture(OpKind kind, const PictureItem& item) {
  // Version and pixel address are taken along with the item's address, so a picture changed in
  // place, or another one at the same address, does not pass for the old one.
  DrawOp op;
  op.kind = kind;
  op.item = &item;
  op.version = item.Version();
  op.pixels = item.Picture().Pixels.data();
  op.pictureWidth = item.Width();
  op.pictureHeight = item.Height();
  op.transparent = item.Transparent();
  op.keyColour = item.KeyColour();
  return op;
}

bool Empty(const PictureItem& item) { return item.Width() <= 0 || item.Height() <= 0; }

}  // namespace

// A new field that affects the pixels must be compared here too; otherwise Damage matches two
// different operations and the change is not redrawn.
bool DrawOp::operator==(const DrawOp& o) const {
  return kind == o.kind && item == o.item && version == o.version && pixels == o.pixels &&
         pictureWidth == o.pictureWidth && pictureHeight == o.pictureHeight &&
         transparent == o.transparent && keyColour == o.keyColour && colour == o.colour &&
         x == o.x && y == o.y && width == o.width && height == o.height && alpha == o.alpha &&
         angle == o.angle && centreX == o.centreX && centreY == o.centreY && wave == o.wave &&
         face == o.face && pixelSize == o.pixelSize && text == o.text;
}

PictureView DrawOp::Picture() const {
  return {static_cast<const std::uint32_t*>(pixels), pictureWidth, pictureHeight, transparent,
          keyColour};
}

DrawOp DrawOp::Fill(std::uint32_t colour) {
  DrawOp op;
  op.kind = OpKind::Fill;
  // The top byte is dropped, so colours that differ only there compare equal and cause no redraw.
  op.colour = colour & 0xFFFFFF;
  op.bounds = kPlayfield;
  return op;
}

std::optional<DrawOp> DrawOp::Image(const PictureItem& item, int x, int y) {
  if (Empty(item)) return std::nullopt;
  // Drawn straight from the picture's own pixels: no texture, so no second copy of it.
  DrawOp op = OfPicture(OpKind::Image, item);
  op.ownPixels = true;
  op.x = x;
  op.y = y;
  op.bounds = {x, y, item.Width(), item.Height()};
  return op;
}

std::optional<DrawOp> DrawOp::Add(const PictureItem& item, int left, int top, int width, int height,
                                  int alpha) {
  if (alpha <= 0 || width <= 0 || height <= 0 || Empty(item)) return std::nullopt;
  DrawOp op = OfPicture(OpKind::Add, item);
  op.x = left;
  op.y = top;
  op.width = width;
  op.height = height;
  // Clamped before it is stored: 300 and 255 give equal operations.
  op.alpha = std::min(alpha, 255);
  op.bounds = {left, top, width, height};
  op.whole = width != item.Width() || height != item.Height();
  return op;
}

std::optional<DrawOp> DrawOp::Rotate(const PictureItem& item, int x, int y, int width, int height,
                                     double centreX, double centreY, int angle) {
  if (width <= 0 || height <= 0 || Empty(item)) return std::nullopt;
  DrawOp op = OfPicture(OpKind::Rotate, item);
  // A picture turned at its own size is drawn from its own pixels; only a scaled one needs the
  // renderer, and a texture.
  op.ownPixels = width == item.Width() && height == item.Height() && x - centreX * width >= 0 &&
                 y - centreY * height >= 0;
  op.x = x;
  op.y = y;
  op.width = width;
  op.height = height;
  op.angle = angle;
  op.centreX = centreX;
  op.centreY = centreY;
  // The turned rectangle's corners about (x, y), with room for rounding.
  const double radians = angle * 2 * std::numbers::pi / 256;
  // With y pointing down this turns clockwise: at angle 64 the cosine is 0 and the sine 1, so a
  // corner 20 to the right of the point lands 20 below it.
  const double c = std::cos(radians), s = std::sin(radians);
  double left = x, right = x, top = y, bottom = y;
  // Corner offsets from the turning point: a width of 40 with centreX 0.25 gives -10 and 30.
  for (const double cornerX : {-centreX * width, (1 - centreX) * width})
    for (const double cornerY : {-centreY * height, (1 - centreY) * height}) {
      const double px = x + cornerX * c - cornerY * s, py = y + cornerX * s + cornerY * c;
      left = std::min(left, px);
      right = std::max(right, px);
      top = std::min(top, py);
      bottom = std::max(bottom, py);
    }
  // For example, edges at -10.3 and 10.3 become -13 and 13, a width of 26.
  const int l = static_cast<int>(std::floor(left)) - 2, t = static_cast<int>(std::floor(top)) - 2;
  op.bounds = {l, t, static_cast<int>(std::ceil(right)) + 2 - l,
               static_cast<int>(std::ceil(bottom)) + 2 - t};
  op.whole = true;
  return op;
}

std::optional<DrawOp> DrawOp::Wave(const PictureItem& item, int x, int y, int width, int height,
                                   const WaveShape& wave) {
  if (width <= 0 || height <= 0 || Empty(item)) return std::nullopt;
  DrawOp op = OfPicture(OpKind::Wave, item);
  // Rows at the picture's own width are copied from its pixels; only a stretched wave needs the
  // renderer.
  op.ownPixels = width == item.Width();
  op.x = x;
  op.y = y;
  op.width = width;
  op.height = height;
  op.wave = wave;
  // Rows may shift either way, so the sign of amp is dropped: amp -6 reaches 7 pixels, and a width
  // of 100 gets bounds 114 wide.
  const int reach = std::abs(wave.amp) + 1;
  op.bounds = {x - reach, y, width + 2 * reach, height};
  op.whole = !op.ownPixels;
  return op;
}

std::optional<DrawOp> DrawOp::Text(int x, int y, std::string_view text, int face, int pixelSize,
                                   std::uint32_t colour, int width, int height) {
  if (text.empty()) return std::nullopt;
  DrawOp op;
  op.kind = OpKind::Text;
  op.text = std::string(text);
  op.colour = colour & 0xFFFFFF;
  op.x = x;
  op.y = y;
  op.face = face;
  op.pixelSize = pixelSize;
  // The size goes only into the bounds; width and height stay 0 and play no part in the
  // comparison.
  op.bounds = {x, y, width, height};
  return op;
}

}  // namespace tessaril
