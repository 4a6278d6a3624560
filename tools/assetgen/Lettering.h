#pragma once
// A small built-in stroke font (Latin and Cyrillic capitals, digits, a little punctuation) for the
// lettering in the pictures. Glyphs are centre lines on a grid with the cap height 10 units; text
// is laid out into segments in pixel space and painted by distance, so strokes come out smooth at
// any size and the lettering shaders can shade a stroke like a rounded tube.
#include <string_view>
#include <vector>

#include "tools/assetgen/Paint.h"

namespace tessaril::assetgen {

struct LetteringStyle {
  float CapHeight = 20;  // pixels from the top of a capital to the baseline
  float Stroke = 3;      // stroke width in pixels
  float Tracking = 1;    // extra pixels between letters
  float WidthScale = 1;  // horizontal stretch of the glyphs (below 1 condenses)
  float Slant = 0;       // horizontal shift per pixel of height (italic)
};

class Lettering {
 public:
  // Lays out one line of UTF-8 text with the top of the capitals at `origin`. Characters without
  // a glyph are laid out as a space.
  Lettering(std::string_view text, LetteringStyle style, Vec2 origin = {});
  // The same, centred on `centre` (horizontally by the ink, vertically by the cap height).
  static Lettering Centred(std::string_view text, LetteringStyle style, Vec2 centre);
  // Shrinks the cap height (and stroke in proportion) until the text fits `maxWidth`, centred.
  static Lettering Fitted(std::string_view text, LetteringStyle style, Vec2 centre, float maxWidth);

  struct Nearest {
    float Distance = 1e9f;  // to the nearest centre line, pixels
    Vec2 Away;              // unit vector from that centre line towards the point
  };
  Nearest Near(Vec2 p) const;
  // Signed distance to the painted stroke outline (negative inside the ink).
  float Sd(Vec2 p) const { return Near(p).Distance - style_.Stroke * 0.5f; }
  float HalfStroke() const { return style_.Stroke * 0.5f; }
  // Extent of the centre lines, in pixels.
  float Left() const { return minX_; }
  float Right() const { return maxX_; }
  float Top() const { return minY_; }
  float Bottom() const { return maxY_; }

 private:
  struct Segment {
    Vec2 a, b;
  };
  LetteringStyle style_;
  std::vector<Segment> segments_;
  float minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
};

// A shaded point of tube-like lettering: the stroke read as a rounded tube lit from the top left.
struct TubeShade {
  float Coverage = 0;  // 1 inside the ink
  float Light = 0;     // -1 .. 1, facing away from or towards the light
  float Height = 0;    // 0 at the edge of the stroke, 1 on its centre line
};
TubeShade ShadeTube(const Lettering& text, Vec2 p);

}  // namespace tessaril::assetgen
