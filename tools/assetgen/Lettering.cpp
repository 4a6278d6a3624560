/*
 * Draws captions as glowing-free geometry: glyph outlines written as short pen programs become
 * line segments, and pixels are shaded by their distance to them. The outlines are parsed once, on
 * the first lookup, into a table shared by all captions. A Lettering copies the segments of its
 * characters into picture coordinates when it is constructed, and Near then searches them for each
 * point. ShadeTube builds on Near to give the strokes a round, lit profile. Centred and Fitted lay
 * out trial captions to measure them before making the final one.
 */
#include "tools/assetgen/Lettering.h"

#include <cctype>
#include <map>
#include <sstream>
#include <string>

#include "formats/Utf8.h"

namespace tessaril::assetgen {

namespace {

// Glyph outlines as pen commands on a grid: x to the right, y down, capitals from y = 0 to the
// baseline y = 10. "M x y" lifts the pen and moves; "L x y" draws a line; "A cx cy rx ry a0 a1"
// draws an elliptical arc from angle a0 to a1 in degrees (0 right, 90 down), joined by a line from
// the pen if the pen is down. A zero-length line is a dot.
const std::map<char32_t, std::string_view>& GlyphTable() {
  // Latin and Cyrillic letters that look alike are different code points, so each needs its own
  // entry; a caption finds only the exact character.
  static const std::map<char32_t, std::string_view> table = {
      {U'A', "M0 10 L3 0 L6 10 M1.1 6.6 L4.9 6.6"},
      {U'B',
       "M0 5 L0 0 L3.2 0 A3.2 2.5 2.5 2.5 -90 90 L0 5 L3.5 5 A3.5 7.5 2.7 2.5 -90 90 L0 10 "
       "L0 5"},
      {U'C', "A3.3 5 3.3 5 -42 -318"},
      {U'D', "M0 0 L0 10 L2 10 A2 5 4 5 90 -90 L0 0"},
      {U'E', "M5.5 0 L0 0 L0 10 L5.5 10 M0 5 L4.4 5"},
      {U'F', "M5.5 0 L0 0 L0 10 M0 5 L4.4 5"},
      {U'G', "A3.3 5 3.3 5 -42 -330 L6.4 5.2 L3.8 5.2"},
      {U'H', "M0 0 L0 10 M6 0 L6 10 M0 5 L6 5"},
      {U'I', "M0 0 L0 10"},
      {U'J', "M5 0 L5 7 A2.5 7 2.5 3 0 160"},
      {U'K', "M0 0 L0 10 M5.8 0 L0 6.4 M2.2 4.2 L6 10"},
      {U'L', "M0 0 L0 10 L5.2 10"},
      {U'M', "M0 10 L0 0 L3.6 6.5 L7.2 0 L7.2 10"},
      {U'N', "M0 10 L0 0 L6 10 L6 0"},
      {U'O', "A3.5 5 3.5 5 0 360"},
      {U'P', "M0 10 L0 0 L3.2 0 A3.2 2.75 2.8 2.75 -90 90 L0 5.5"},
      {U'Q', "A3.5 5 3.5 5 0 360 M4 7.2 L7 10.6"},
      {U'R', "M0 10 L0 0 L3.2 0 A3.2 2.75 2.8 2.75 -90 90 L0 5.5 M2.8 5.5 L6 10"},
      {U'S', "A3 2.5 2.9 2.5 -35 -270 A3 7.5 3.1 2.5 -90 145"},
      {U'T', "M0 0 L6.4 0 M3.2 0 L3.2 10"},
      {U'U', "M0 0 L0 6.8 A3 6.8 3 3.2 180 0 L6 0"},
      {U'V', "M0 0 L3.2 10 L6.4 0"},
      {U'W', "M0 0 L2.1 10 L4.2 2.5 L6.3 10 L8.4 0"},
      {U'X', "M0 0 L6 10 M6 0 L0 10"},
      {U'Y', "M0 0 L3.1 5.2 L6.2 0 M3.1 5.2 L3.1 10"},
      {U'Z', "M0.2 0 L6 0 L0 10 L6 10"},
      {U'0', "A3 5 3 5 0 360"},
      {U'1', "M0.6 2.2 L3.2 0 L3.2 10 M0.8 10 L5.6 10"},
      {U'2', "A3 3 2.9 3 -160 20 L0 10 L6 10"},
      {U'3', "A3 2.6 2.8 2.6 -160 90 A3 7.4 3 2.6 -90 160"},
      {U'4', "M4.6 10 L4.6 0 L0 7 L6.4 7"},
      {U'5', "M5.8 0 L0.8 0 L0.4 4.4 A3 6.8 3 3.2 -125 145"},
      {U'6', "A3.2 5 3.2 5 -55 -180 L0 6.8 A3 6.8 3 3.2 180 -180"},
      {U'7', "M0 0 L6 0 L2.4 10"},
      {U'8', "A3 2.5 2.6 2.5 0 360 M6.1 7.4 A3 7.4 3.1 2.6 0 360"},
      {U'9', "A3 3.2 3 3.2 0 360 L6 5 A3 5 3 5 0 125"},
      {U'.', "M0 10 L0 10"},
      {U'!', "M0 0 L0 6.8 M0 10 L0 10"},
      {U':', "M0 3.2 L0 3.2 M0 10 L0 10"},
      {U'?', "A3 2.8 3 2.8 -160 60 L3 6.4 L3 7 M3 10 L3 10"},
      {U'-', "M0 5.5 L3.6 5.5"},
      {U'+', "M0 5 L5 5 M2.5 2.5 L2.5 7.5"},
      {U',', "M0.6 9.6 L0 11.6"},
      {U'\'', "M0 0 L0 2.5"},
      {U'/', "M0 10 L4.5 0"},
      {U'×', "M0 3 L4.5 8 M4.5 3 L0 8"},
      // Cyrillic capitals; the ones shaped like Latin letters reuse those outlines.
      {U'А', "M0 10 L3 0 L6 10 M1.1 6.6 L4.9 6.6"},
      {U'Б', "M5.6 0 L0 0 L0 10 L3.2 10 A3.2 7.25 2.8 2.75 90 -90 L0 4.5"},
      {U'В',
       "M0 5 L0 0 L3.2 0 A3.2 2.5 2.5 2.5 -90 90 L0 5 L3.5 5 A3.5 7.5 2.7 2.5 -90 90 L0 10 "
       "L0 5"},
      {U'Г', "M5.4 0 L0 0 L0 10"},
      {U'Д', "M-0.4 12 L-0.4 10 L7 10 L7 12 M0.6 10 L2.4 0 L5.8 0 L5.8 10"},
      {U'Е', "M5.5 0 L0 0 L0 10 L5.5 10 M0 5 L4.4 5"},
      {U'Ё', "M5.5 0 L0 0 L0 10 L5.5 10 M0 5 L4.4 5 M1.5 -2 L1.5 -2 M4 -2 L4 -2"},
      {U'Ж', "M4.5 0 L4.5 10 M0.2 0 L4.5 5 L0 10 M8.8 0 L4.5 5 L9 10"},
      {U'З', "A3 2.6 2.8 2.6 -160 90 A3 7.4 3 2.6 -90 160"},
      {U'И', "M0 0 L0 10 L6 0 L6 10"},
      {U'Й', "M0 0 L0 10 L6 0 L6 10 M1.6 -2.6 A3 -2.6 1.4 1.2 180 0"},
      {U'К', "M0 0 L0 10 M5.8 0 L0 6.4 M2.2 4.2 L6 10"},
      {U'Л', "M0 10 L2.4 0 L6 0 L6 10"},
      {U'М', "M0 10 L0 0 L3.6 6.5 L7.2 0 L7.2 10"},
      {U'Н', "M0 0 L0 10 M6 0 L6 10 M0 5 L6 5"},
      {U'О', "A3.5 5 3.5 5 0 360"},
      {U'П', "M0 10 L0 0 L6 0 L6 10"},
      {U'Р', "M0 10 L0 0 L3.2 0 A3.2 2.75 2.8 2.75 -90 90 L0 5.5"},
      {U'С', "A3.3 5 3.3 5 -42 -318"},
      {U'Т', "M0 0 L6.4 0 M3.2 0 L3.2 10"},
      {U'У', "M0 0 L3.3 6.3 M6.4 0 L2.2 10"},
      {U'Ф', "M4.2 -0.5 L4.2 10.5 M4.2 1.5 A4.2 4.5 4 3 -90 270"},
      {U'Х', "M0 0 L6 10 M6 0 L0 10"},
      {U'Ц', "M0 0 L0 10 L6 10 L6 0 M6 10 L7 10 L7 12"},
      {U'Ч', "M0 0 L0 2.8 A3 2.8 3 2.8 180 90 L6 5.6 M6 0 L6 10"},
      {U'Ш', "M0 0 L0 10 L8 10 L8 0 M4 0 L4 10"},
      {U'Щ', "M0 0 L0 10 L8 10 L8 0 M4 0 L4 10 M8 10 L9 10 L9 12"},
      {U'Ъ', "M0 0 L1.6 0 L1.6 10 L4.6 10 A4.6 7.25 2.7 2.75 90 -90 L1.6 4.5"},
      {U'Ы', "M0 0 L0 10 L2.8 10 A2.8 7.25 2.6 2.75 90 -90 L0 4.5 M7.4 0 L7.4 10"},
      {U'Ь', "M0 0 L0 10 L3.2 10 A3.2 7.25 2.8 2.75 90 -90 L0 4.5"},
      {U'Э', "A2.8 5 3.3 5 -140 140 M1.8 5 L6.1 5"},
      {U'Ю', "M0 0 L0 10 M0 5 L2.2 5 M8.6 5 A5.4 5 3.2 5 0 360"},
      {U'Я', "M6 10 L6 0 L2.8 0 A2.8 2.75 2.8 2.75 -90 -270 L6 5.5 M3.2 5.5 L0 10"},
  };
  return table;
}

struct Glyph {
  // Centre lines of the strokes; the stroke's thickness is applied later, when distances are
  // compared with it.
  std::vector<std::pair<Vec2, Vec2>> lines;  // grid units
  // Horizontal extent of every point the pen visits. A lone vertical such as "I" has minX equal to
  // maxX, so its width is 0.
  float minX = 0, maxX = 0;
};

// Splits "M0 10 L3 0" into commands and numbers: {"M", "0", "10", "L", "3", "0"}.
std::vector<std::string> Tokens(std::string_view source) {
  std::vector<std::string> tokens;
  std::string current;
  // Does nothing when no number is pending, so a space next to a letter yields no empty token.
  auto flush = [&] {
    if (!current.empty()) tokens.push_back(current);
    current.clear();
  };
  for (char c : source) {
    if (c == ' ') {
      flush();
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      // A letter ends the number before it and stands as a token of its own; minus signs and
      // decimal points stay with their number.
      flush();
      tokens.emplace_back(1, c);
    } else {
      current.push_back(c);
    }
  }
  // The source ends without a space, so the last number is still pending here and would otherwise
  // be lost.
  flush();
  return tokens;
}

// Runs a pen program and flattens it to straight segments, arcs included, while tracking how far
// left and right the pen goes.
Glyph ParseGlyph(std::string_view source) {
  Glyph glyph;
  std::istringstream in;
  {
    // Spaces between all tokens let the stream read the operator as a word and then its numbers;
    // unspaced, "M0" would be read as one operator.
    std::string spaced;
    for (const std::string& token : Tokens(source)) spaced += token + " ";
    in.str(spaced);
  }
  std::string op;
  Vec2 pen;
  // False only until the first command, so a glyph that opens with an arc, such as "C", starts on
  // the arc itself with no line leading to it from the grid's corner.
  bool penDown = false;
  bool first = true;
  auto extend = [&](Vec2 p) {
    // The extent starts from the first point rather than from 0, so a glyph lying wholly to the
    // right of 0 gets its true left edge.
    if (first) {
      glyph.minX = glyph.maxX = p.x;
      first = false;
    }
    glyph.minX = std::min(glyph.minX, p.x);
    glyph.maxX = std::max(glyph.maxX, p.x);
  };
  auto lineTo = [&](Vec2 p) {
    if (penDown) glyph.lines.emplace_back(pen, p);
    extend(p);
    pen = p;
    penDown = true;
  };
  while (in >> op) {
    if (op == "M") {
      in >> pen.x >> pen.y;
      extend(pen);
      // The next line or arc starts from this point, so an arc after a move is joined to it. The
      // second loop of "8" first moves to 6.1 7.4, exactly where its arc begins, which keeps the
      // two loops from being linked by a stray line.
      penDown = true;
    } else if (op == "L") {
      Vec2 p;
      in >> p.x >> p.y;
      lineTo(p);
    } else if (op == "A") {
      float cx, cy, rx, ry, a0, a1;
      in >> cx >> cy >> rx >> ry >> a0 >> a1;
      // About one step per 8 degrees, at least 4: a half circle gets 22 steps and a full one 45.
      // The sweep may be negative, which runs the arc anticlockwise on screen, as in "C" from -42
      // to -318.
      const int steps = std::max(4, static_cast<int>(std::fabs(a1 - a0) / 8.0f));
      for (int i = 0; i <= steps; ++i) {
        const float a = (a0 + (a1 - a0) * static_cast<float>(i) / steps) * kPi / 180.0f;
        const Vec2 p = {cx + rx * std::cos(a), cy + ry * std::sin(a)};
        if (i == 0 && !penDown) {
          pen = p;
          extend(p);
          penDown = true;
        } else {
          lineTo(p);
        }
      }
    }
  }
  return glyph;
}

// Returns null for a character without an outline, which includes the space and lowercase letters.
// The table is not changed after it is built, so the returned pointer stays valid.
const Glyph* FindGlyph(char32_t c) {
  static std::map<char32_t, Glyph> parsed = [] {
    std::map<char32_t, Glyph> out;
    for (const auto& [code, source] : GlyphTable()) out[code] = ParseGlyph(source);
    return out;
  }();
  const auto it = parsed.find(c);
  return it == parsed.end() ? nullptr : &it->second;
}

// The characters of a caption; a malformed byte would draw as a space.
std::u32string DecodeCaption(std::string_view text) {
  std::u32string out;
  for (const std::string& character : formats::SplitUtf8(text))
    out.push_back(formats::DecodeUtf8Character(character));
  return out;
}

// Width left for a character without an outline, in the same grid units as the glyphs.
constexpr float kSpaceUnits = 3.6f;

}  // namespace

// Lays the caption out from left to right, with origin at the top of the capitals. CapHeight spans
// the grid's 10 units, so a height of 40 makes one unit 4 pixels; Stroke and Tracking are already
// in picture units and are not scaled.
Lettering::Lettering(std::string_view text, LetteringStyle style, Vec2 origin) : style_(style) {
  const float scale = style.CapHeight / 10.0f;
  float penX = origin.x;
  bool first = true;
  for (char32_t c : DecodeCaption(text)) {
    const Glyph* glyph = FindGlyph(c);
    if (glyph == nullptr) {
      penX += kSpaceUnits * scale * style.WidthScale + style.Tracking;
      continue;
    }
    auto place = [&](Vec2 g) {
      const float y = origin.y + g.y * scale;
      // Subtracting minX puts the glyph's left edge at the pen. The slant shifts a point by its
      // height above the baseline: with CapHeight 40 and Slant 0.2 the top moves right by 8, the
      // baseline stays, and tails below it move left.
      const float x = penX + (g.x - glyph->minX) * scale * style.WidthScale +
                      (origin.y + style.CapHeight - y) * style.Slant;
      return Vec2{x, y};
    };
    for (const auto& [a, b] : glyph->lines) {
      const Segment s{place(a), place(b)};
      for (Vec2 p : {s.a, s.b}) {
        if (first) {
          minX_ = maxX_ = p.x;
          minY_ = maxY_ = p.y;
          first = false;
        }
        minX_ = std::min(minX_, p.x);
        maxX_ = std::max(maxX_, p.x);
        minY_ = std::min(minY_, p.y);
        maxY_ = std::max(maxY_, p.y);
      }
      segments_.push_back(s);
    }
    // Segments are centre lines, so one full Stroke makes room for half of this glyph's last
    // stroke and half of the next one's first. An "I" at scale 4 with Stroke 6 and Tracking 1
    // advances 0 + 6 + 1 + 4.8 = 11.8.
    penX += (glyph->maxX - glyph->minX) * scale * style.WidthScale + style.Stroke + style.Tracking +
            1.2f * scale;
  }
}

// Measures a trial layout, then shifts it. If the trial starts at 0 and spans 3 to 103, a centre
// of 200 gives an origin of 147 and a caption from 150 to 250. Vertically only CapHeight counts,
// so accents and tails do not move the baseline.
Lettering Lettering::Centred(std::string_view text, LetteringStyle style, Vec2 centre) {
  const Lettering probe(text, style);
  const float width = probe.Right() - probe.Left();
  return Lettering(text, style,
                   {centre.x - width * 0.5f - probe.Left(), centre.y - style.CapHeight * 0.5f});
}

Lettering Lettering::Fitted(std::string_view text, LetteringStyle style, Vec2 centre,
                            float maxWidth) {
  // Shrinks by 2% a pass and never enlarges: a width of 110 against a limit of 100 takes five
  // passes. The count is bounded, so a caption that still does not fit is drawn at the last size
  // reached.
  for (int i = 0; i < 200; ++i) {
    const Lettering probe(text, style);
    // The bounds follow the centre lines, so half a stroke sticks out at each end.
    if (probe.Right() - probe.Left() + style.Stroke <= maxWidth) break;
    style.CapHeight *= 0.98f;
    style.Stroke *= 0.98f;
    style.Tracking *= 0.98f;
  }
  return Centred(text, style, centre);
}

Lettering::Nearest Lettering::Near(Vec2 p) const {
  Nearest best;
  Vec2 bestPoint;
  // Points further than this outside the caption's box skip the search and get the default
  // Nearest, so Distance is a measured value only within the margin.
  const float margin = style_.Stroke * 4 + 40;
  if (p.x < minX_ - margin || p.x > maxX_ + margin || p.y < minY_ - margin || p.y > maxY_ + margin)
    return best;
  for (const Segment& s : segments_) {
    const Vec2 pa = p - s.a, ba = s.b - s.a;
    const float len2 = Dot(ba, ba);
    // Clamping keeps the nearest point between the segment's ends, which rounds the stroke ends. A
    // dot has length 0; taking its start avoids dividing by zero and makes it a disc.
    const float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec2 q = s.a + ba * h;
    const float d = Length(p - q);
    if (d < best.Distance) {
      best.Distance = d;
      bestPoint = q;
    }
  }
  // On the centre line there is no direction to the side, so a fixed one, straight up, stands in
  // and the division by a tiny distance is avoided.
  if (best.Distance > 1e-4f)
    best.Away = (p - bestPoint) * (1.0f / best.Distance);
  else
    best.Away = {0, -1};
  return best;
}

// Gives the default shade outside the stroke; inside, the cross-section is a half circle.
TubeShade ShadeTube(const Lettering& text, Vec2 p) {
  const Lettering::Nearest n = text.Near(p);
  const float r = text.HalfStroke();
  TubeShade out;
  if (n.Distance > r) return out;
  out.Coverage = 1;
  // 0 on the centre line and 1 at the edge; at 0.6 the height comes out as 0.8.
  const float t = n.Distance / r;
  out.Height = std::sqrt(std::max(0.0f, 1 - t * t));
  // Surface normal of a tube: sideways part along Away, scaled by how far from the centre.
  const float nx = n.Away.x * t, ny = n.Away.y * t, nz = out.Height;
  const float lx = -0.45f, ly = -0.65f, lz = 0.61f;  // light from the top left, in front
  // Not clamped: the centre line gives 0.61, while the lower edge of a horizontal stroke gives
  // -0.65, so callers must accept negative light.
  out.Light = nx * lx + ny * ly + nz * lz;
  return out;
}

}  // namespace tessaril::assetgen
