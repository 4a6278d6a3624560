// The large pictures: backdrops, the level banner and the menu's title, emblem and halo.
#include <array>

#include "tools/assetgen/Lettering.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Pictures.h"

namespace tessaril::assetgen {

namespace {

using namespace palette;

// A lattice of diamond tiles (squares turned by 45 degrees) of side `side`.
struct Diamond {
  std::int32_t u = 0, v = 0;  // the tile
  float fu = 0, fv = 0;       // position inside it, 0..1 along each side
  float edge = 0;             // distance to the nearest tile edge, pixels
};

Diamond DiamondAt(Vec2 p, float side) {
  const float u = (p.x + p.y) * 0.70710678f / side, v = (p.y - p.x) * 0.70710678f / side;
  Diamond d;
  d.u = static_cast<std::int32_t>(std::floor(u));
  d.v = static_cast<std::int32_t>(std::floor(v));
  d.fu = u - std::floor(u);
  d.fv = v - std::floor(v);
  d.edge = std::min(std::min(d.fu, 1 - d.fu), std::min(d.fv, 1 - d.fv)) * side;
  return d;
}

// The playfield: a dark floor of diamond tiles, quiet enough for the bricks and balls to stand
// out.
Colour PlayfieldAt(Vec2 p) {
  const Diamond d = DiamondAt(p, 27);
  const float tone = Hash01(d.u, d.v, 77);
  Colour tile = Mix(Hex(18, 22, 62), Hex(28, 24, 74), tone);
  const float accent = Hash01(d.u, d.v, 78);
  if (accent > 0.965f)
    tile = Mix(tile, Hex(30, 60, 110), 0.45f);
  else if (accent < 0.03f)
    tile = Mix(tile, Hex(60, 30, 100), 0.4f);
  // Bevels: the upper edges catch the light, the lower ones fall in shadow.
  const float bevel = 2.2f;
  if (d.fu * 27 < bevel || d.fv * 27 < bevel)
    tile = Lighten(tile, 0.05f);
  else if ((1 - d.fu) * 27 < bevel || (1 - d.fv) * 27 < bevel)
    tile = Darken(tile, 0.2f);
  Colour col = d.edge < 0.75f ? Hex(8, 8, 26) : tile;
  // Large soft light from above, darker corners, and faint clouds.
  const float lx = (p.x - 400) / 560, ly = (p.y - 150) / 560;
  const float light = std::exp(-(lx * lx + ly * ly) * 1.6f);
  col = col * (0.55f + 0.6f * light);
  col = col * (0.85f + 0.3f * Fbm(p.x / 160, p.y / 160, 31, 4));
  return col;
}

float GridLines(Vec2 p, float horizon) {
  // A perspective floor: lines converging on the vanishing point, rows closer together far away.
  if (p.y <= horizon) return 0;
  const float dy = p.y - horizon + 4.0f;
  const float across = 7.0f / dy;  // grid units per pixel across
  const float x = (p.x - 400) * across;
  const float fx = std::fabs(x - std::round(x)) / across;  // pixels to the nearest line
  const float z = 260.0f / dy;
  const float dzdy = 260.0f / (dy * dy);
  const float fz = std::fabs(z - std::round(z)) / dzdy;
  const float line = std::max(Clamp01(1.0f - fx * 0.8f), Clamp01(1.0f - fz * 0.8f));
  // Fade out towards the horizon, where the lines crowd together.
  return line * SmoothStep(0, 70, p.y - horizon);
}

Colour MenuAt(Vec2 p) {
  const Vec2 centre = {400, 292};
  const Vec2 d = p - centre;
  const float r = Length(d);
  // Deep indigo, glowing violet towards the middle.
  Colour col = Mix(Hex(70, 34, 130), kNight, SmoothStep(0, 520, r));
  // Sunburst rays around the title.
  const float angle = std::atan2(d.y, d.x);
  const float ray = 0.5f + 0.5f * std::cos(angle * 18.0f);
  col = Lighten(col, 0.06f * ray * std::exp(-r / 260.0f));
  // Clouds of a nebula, violet and blue.
  const float cloud = Fbm(p.x / 190, p.y / 150, 555, 5);
  const float cloud2 = Fbm(p.x / 90 + 7, p.y / 90, 556, 4);
  col = col + Hex(90, 40, 150) * (0.35f * SmoothStep(0.45f, 0.8f, cloud));
  col = col + Hex(30, 70, 160) * (0.22f * SmoothStep(0.5f, 0.85f, cloud2));
  // The floor grid below the horizon, magenta fading to cyan.
  const float horizon = 430;
  const float grid = GridLines(p, horizon);
  const Colour gridCol = Mix(Hex(230, 60, 200), Hex(60, 200, 255), Clamp01((p.y - horizon) / 170));
  col = col + gridCol * (0.45f * grid);
  // A bright horizon line with a haze above it.
  col = col + Hex(200, 80, 220) * (0.35f * std::exp(-std::fabs(p.y - horizon) / 5.0f));
  col = col + Hex(120, 40, 160) * (0.25f * std::exp(-std::max(0.0f, horizon - p.y) / 60.0f) *
                                   (p.y < horizon ? 1.0f : 0.0f));
  // Stars in the sky: many faint ones, a few bright ones with rays.
  if (p.y < horizon - 8) {
    const float cellSize = 9;
    const auto sx = static_cast<std::int32_t>(std::floor(p.x / cellSize));
    const auto sy = static_cast<std::int32_t>(std::floor(p.y / cellSize));
    const float h = Hash01(sx, sy, 4242);
    if (h > 0.93f) {
      const Vec2 at = {(sx + 0.2f + 0.6f * Hash01(sx, sy, 4243)) * cellSize,
                       (sy + 0.2f + 0.6f * Hash01(sx, sy, 4244)) * cellSize};
      const float bright = h > 0.995f ? 1.0f : 0.25f + 0.35f * Hash01(sx, sy, 4245);
      const Vec2 d = p - at;
      float star = std::exp(-Dot(d, d) / (bright > 0.9f ? 1.6f : 0.35f));
      if (bright > 0.9f)
        star += 0.5f * std::exp(-std::fabs(d.x) * 1.5f) * std::exp(-d.y * d.y * 2) +
                0.5f * std::exp(-std::fabs(d.y) * 1.5f) * std::exp(-d.x * d.x * 2);
      col = col + Hex(220, 220, 255) * (bright * star);
    }
  }
  // Quiet places for the texts: the captions on the left and the hint at the bottom.
  const float captions = SmoothStep(120, 0, SdBox(p, {205, 437}, {170, 70}, 30));
  col = Darken(col, 0.55f * captions);
  col = Darken(col, 0.6f * SmoothStep(532, 560, p.y));
  // A soft glow behind the emblem.
  col = col + Hex(110, 70, 200) * (0.35f * std::exp(-r * r / (2 * 110.0f * 110.0f)));
  return col;
}

// The records panel at the top right: a dark glass plate with a gold frame, tall enough that
// the fifth row's text (rows are 24 pixels apart from y = 42) ends above its lower edge.
Paint RecordsPanel(Vec2 p, Paint under) {
  const float sd = SdBox(p, {657, 88}, {140, 80}, 10);
  if (sd > 0) {
    // Its shadow.
    const float s = SdBox(p, {661, 93}, {140, 80}, 10);
    return s < 6 ? Layer(under, kNight, 0.5f * (1 - Clamp01(s / 6))) : under;
  }
  Paint out = Layer(under, Hex(10, 8, 36), 0.72f);
  if (-sd < 2.2f) {
    const float t = Clamp01((p.y - 8) / 160);
    out = Solid(Mix(kGoldLight, kGoldDeep, t));
    if (-sd < 0.8f) out = Solid(Hex(90, 50, 10));
  } else if (-sd < 3.2f) {
    out = Solid(Hex(20, 12, 40));
  }
  // A thin divider under the heading.
  if (p.y > 40.5f && p.y < 41.5f && p.x > 535 && p.x < 780) out = Layer(out, kGold, 0.5f);
  return out;
}

}  // namespace

Bitmap DrawPlayfield() {
  Canvas canvas(800, 600);
  canvas.Draw([](Vec2 p) { return Solid(PlayfieldAt(p)); }, 1);
  return canvas.ToOpaque();
}

Bitmap DrawMenuBackground() {
  Canvas canvas(800, 600);
  canvas.Draw([](Vec2 p) { return RecordsPanel(p, Solid(MenuAt(p))); }, 2);
  return canvas.ToOpaque();
}

Bitmap DrawLevelBanner() {
  constexpr float w = 380, h = 70;
  const Vec2 c = {w / 2, h / 2};
  Canvas canvas(static_cast<int>(w), static_cast<int>(h));
  canvas.Draw(
      [&](Vec2 p) -> Paint {
        const float sd = SdBox(p, c, {w / 2, h / 2}, 12);
        if (sd > 0) return {};
        const float depth = -sd;
        Colour col;
        if (depth < 7) {
          // A gold frame, bevelled: the outer half lit from the top left, the inner half shaded.
          const float t = p.y / h;
          col = Mix(kGoldLight, kGoldDeep, t);
          const float e = 0.05f;
          const Vec2 n = {SdBox({p.x + e, p.y}, c, {w / 2, h / 2}, 12) -
                              SdBox({p.x - e, p.y}, c, {w / 2, h / 2}, 12),
                          SdBox({p.x, p.y + e}, c, {w / 2, h / 2}, 12) -
                              SdBox({p.x, p.y - e}, c, {w / 2, h / 2}, 12)};
          const float len = std::max(1e-4f, Length(n));
          const float lit = (-0.55f * n.x - 0.83f * n.y) / len;
          const float side = depth < 3.5f ? lit : -lit;
          col = side > 0 ? Lighten(col, 0.45f * side) : Darken(col, 0.4f * -side);
          if (depth < 0.9f || (depth > 6.2f)) col = Hex(70, 40, 8);
        } else {
          // The ivory plate: light enough for black 36-point text.
          const float t = Clamp01((p.y - 7) / (h - 14));
          col = Mix(Hex(255, 248, 226), Hex(232, 214, 168), t);
          if (DiamondAt(p, 12).edge < 0.6f) col = Darken(col, 0.05f);
          col = Lighten(col, 0.25f * std::exp(-(p.y - 12) * (p.y - 12) / 30.0f));
          if (depth < 8.5f) col = Darken(col, 0.25f);
        }
        // Little rubies set into the frame's corners.
        for (Vec2 gem : {Vec2{12, 12}, Vec2{w - 12, 12}, Vec2{12, h - 12}, Vec2{w - 12, h - 12}}) {
          const float g = SdCircle(p, gem, 3.4f);
          if (g < 0) {
            const float x = (p.x - gem.x) / 3.4f, y = (p.y - gem.y) / 3.4f;
            col = Lighten(kRuby * (0.6f + 0.6f * Clamp01(-0.5f * x - 0.6f * y + 0.5f)),
                          std::pow(Clamp01(1 - Length({x + 0.35f, y + 0.4f}) * 2.2f), 2.0f));
          } else if (g < 1) {
            col = Hex(70, 40, 8);
          }
        }
        return Solid(col);
      },
      3);
  return canvas.ToOpaque(kNavy);
}

Bitmap DrawTitle() {
  constexpr int w = 300, h = 57;
  const Lettering text = Lettering::Fitted(
      "TESSARIL", {.CapHeight = 38, .Stroke = 7.5f, .Tracking = 3, .WidthScale = 1.05f},
      {w / 2.0f, h / 2.0f}, 284);
  Canvas canvas(w, h);
  canvas.Draw(
      [&](Vec2 p) -> Paint {
        const TubeShade tube = ShadeTube(text, p);
        if (tube.Coverage > 0) {
          const float t = Clamp01((p.y - text.Top()) / (text.Bottom() - text.Top()));
          Colour col = Ramp({{0, Hex(255, 250, 215)},
                             {0.45f, kGold},
                             {0.55f, Hex(230, 140, 20)},
                             {1, Hex(255, 205, 90)}},
                            t);
          col = col * (0.55f + 0.6f * Clamp01(tube.Light + 0.35f));
          col = Lighten(col, std::pow(Clamp01(tube.Light), 8.0f) * 0.9f);
          return Solid(col);
        }
        const float sd = text.Sd(p);
        if (sd < 2.2f) return Solid(Mix(Hex(40, 20, 90), Hex(14, 8, 40), sd / 2.2f));
        // A drop shadow below right, still inside the keyed outline so it reads as depth.
        if (text.Sd(p - Vec2{2.5f, 3.0f}) < 2.2f) return Solid(Hex(10, 6, 30));
        return {};
      },
      4);
  return canvas.ToKeyed(0, kIndigo);
}

Bitmap DrawHalo() {
  constexpr int w = 200, h = 70;
  const Vec2 c = {w / 2.0f, h / 2.0f};
  const Vec2 radii = {94, 30};
  Canvas canvas(w, h);
  canvas.Draw(
      [&](Vec2 p) -> Paint {
        Paint out;
        const float sd = SdEllipse(p, c, radii);
        const float band = std::fabs(sd) - 2.6f;
        if (band < 0) {
          // A gold band, lit on its outer rim above and its inner rim below.
          const float across = sd / 2.6f;  // -1 inner edge .. 1 outer edge
          const float up = (p.y < c.y) ? 1.0f : -1.0f;
          Colour col = Mix(kGoldDeep, kGoldLight, Clamp01(0.5f + 0.5f * across * up));
          col = Lighten(col, std::pow(1 - std::fabs(across), 4.0f) * 0.3f);
          out = Solid(col);
        } else if (band < 1.0f) {
          out = Solid(Hex(50, 26, 8));
        }
        // Twelve jewels set around the ring, in the brick colours.
        const std::array<Colour, 6> jewels = {kRuby, kEmerald, kSapphire, kAmber, kAmethyst, kTeal};
        for (int i = 0; i < 12; ++i) {
          const float a = static_cast<float>(i) * kPi / 6;
          const Vec2 at = c + Vec2{radii.x * std::cos(a), radii.y * std::sin(a)};
          const float d = SdCircle(p, at, 4.2f);
          if (d < 0) {
            const float x = (p.x - at.x) / 4.2f, y = (p.y - at.y) / 4.2f;
            const float z = std::sqrt(std::max(0.0f, 1 - x * x - y * y));
            Colour col = jewels[static_cast<std::size_t>(i % 6)] *
                         (0.45f + 0.8f * Clamp01(-0.45f * x - 0.6f * y + 0.66f * z));
            col = Lighten(col, std::pow(Clamp01(-0.3f * x - 0.4f * y + 0.87f * z), 20.0f));
            out = Solid(col);
          } else if (d < 1.0f) {
            out = Solid(Hex(50, 26, 8));
          }
        }
        return out;
      },
      4);
  return canvas.ToKeyed(0, kIndigo);
}

Bitmap DrawEmblem() {
  constexpr int size = 140;
  const Vec2 c = {size / 2.0f, size / 2.0f};
  const std::array<Colour, 6> jewels = {kRuby, kAmber, kEmerald, kTeal, kSapphire, kAmethyst};
  Canvas canvas(size, size);
  canvas.Draw(
      [&](Vec2 p) -> Paint {
        const Vec2 d = p - c;
        const float r = Length(d);
        if (r > 68) return {};
        if (r > 61) {
          // The gold rim, a rounded bar in section.
          const float across = (r - 64.5f) / 3.5f;
          Colour col = Mix(kGoldLight, kGoldDeep, Clamp01(0.5f + 0.5f * across));
          col = col * (0.7f + 0.4f * Clamp01(-(d.x + d.y) / (r * 1.4f) + 0.5f));
          if (r > 67.2f || r < 61.8f) col = Hex(60, 32, 6);
          return Solid(col);
        }
        if (r < 17) {
          // A pearl at the centre.
          const float x = d.x / 17, y = d.y / 17, z = std::sqrt(std::max(0.0f, 1 - x * x - y * y));
          Colour col =
              Hex(236, 232, 250) * (0.35f + 0.75f * Clamp01(-0.45f * x - 0.6f * y + 0.66f * z));
          col = Lighten(col, std::pow(Clamp01(-0.3f * x - 0.4f * y + 0.87f * z), 30.0f));
          if (r > 16.2f) col = Hex(30, 20, 60);
          return Solid(col);
        }
        // Rings of tesserae; colours follow a six-armed swirl.
        const float ringWidth = 7.3f;
        const float ring = std::floor((r - 17) / ringWidth);
        const float circumference = 2 * kPi * (17 + (ring + 0.5f) * ringWidth);
        const float count = std::max(6.0f, std::floor(circumference / 7.5f));
        const float angle = std::atan2(d.y, d.x) + kPi;
        const float twist = ring * 0.22f;
        const float slot = std::floor((angle + twist) / (2 * kPi) * count);
        const float along = std::fmod((angle + twist) / (2 * kPi) * count, 1.0f);
        const float acrossRing = std::fmod((r - 17) / ringWidth, 1.0f);
        // Grout between stones.
        if (acrossRing < 0.16f || along < 0.12f) return Solid(Hex(12, 8, 32));
        const float arm = std::fmod((angle + r * 0.05f) / (2 * kPi) * 6 + 6, 6.0f);
        Colour col = jewels[static_cast<std::size_t>(arm)];
        col = Mix(
            col, Hex(30, 24, 90),
            0.35f * Hash01(static_cast<std::int32_t>(slot), static_cast<std::int32_t>(ring), 5));
        // Each stone catches the light on its upper left.
        col = Lighten(col, 0.25f * Clamp01(1 - acrossRing) * Clamp01(1 - along));
        col = col * (0.75f + 0.3f * Clamp01(-(d.x + d.y) / 120.0f + 0.5f));
        return Solid(col);
      },
      3);
  return canvas.ToKeyed(0, kIndigo);
}

}  // namespace tessaril::assetgen
