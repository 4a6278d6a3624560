#pragma once
// One drawing operation of a frame, as the display records it: everything its pixels depend on,
// and the rectangle of the playfield it can change. The next frame's operations are compared
// with these to find what must be drawn again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/drawing/PixelView.h"
#include "game/drawing/Wave.h"
#include "game/engine/ImageList.h"

namespace tessaril {

enum class OpKind : std::uint8_t { Fill, Image, Add, Rotate, Wave, Text };

struct DrawOp {
  OpKind kind = OpKind::Fill;
  // The picture, compared by address only: it may be gone by the next frame.
  const PictureItem* item = nullptr;
  std::uint64_t version = 0;
  // The picture's pixels; read only by the flush of the frame that drew them (the core replaces
  // no picture between drawing a frame and showing it).
  const void* pixels = nullptr;
  int pictureWidth = 0, pictureHeight = 0;
  bool transparent = false;
  std::uint32_t keyColour = 0;
  std::uint32_t colour = 0;  // of a fill or a text, 0x00RRGGBB
  // Where: the top-left corner (a turn: the point the picture turns about), and the size drawn.
  int x = 0, y = 0, width = 0, height = 0;
  int alpha = 0;                    // an added picture's weight, 1 to 255
  int angle = 0;                    // a turn, in 256ths of a full turn clockwise
  double centreX = 0, centreY = 0;  // the point turned about, as shares of the size
  WaveShape wave;
  int face = 0, pixelSize = 0;  // a text's
  std::string text;

  // Not compared: what follows from the above, and what the drawer keeps with it.
  PixelRect bounds;
  // Drawn whole or not at all: a scaled or turned picture clipped to part of itself may come
  // out a little differently.
  bool whole = false;
  // Drawn straight from the picture's own pixels; otherwise a renderer draws it from a texture.
  bool ownPixels = false;
  // What the drawer keeps alive until the operation is drawn (the SDL display: the picture's
  // texture, which the cache may replace meanwhile).
  std::shared_ptr<void> texture;

  bool operator==(const DrawOp& other) const;
  PictureView Picture() const;
  // A picture a renderer draws from a texture: scaled, turned from a texture, or a wave of
  // another width.
  bool FromTexture() const { return item != nullptr && !ownPixels; }

  // The operations of the display's calls, as the core makes them; none for one that draws
  // nothing (an empty picture, an empty size, no alpha).
  static DrawOp Fill(std::uint32_t colour);
  static std::optional<DrawOp> Image(const PictureItem& item, int x, int y);
  static std::optional<DrawOp> Add(const PictureItem& item, int left, int top, int width,
                                   int height, int alpha);
  static std::optional<DrawOp> Rotate(const PictureItem& item, int x, int y, int width, int height,
                                      double centreX, double centreY, int angle);
  static std::optional<DrawOp> Wave(const PictureItem& item, int x, int y, int width, int height,
                                    const WaveShape& wave);
  // A text whose image is width x height pixels.
  static std::optional<DrawOp> Text(int x, int y, std::string_view text, int face, int pixelSize,
                                    std::uint32_t colour, int width, int height);
};

// 256 units are a full turn; positive angles turn clockwise on the screen (y points down).
inline double Degrees(int angle) { return angle * 360.0 / 256.0; }

}  // namespace tessaril
