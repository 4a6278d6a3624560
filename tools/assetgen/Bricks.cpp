// The bricks: glossy bevelled jewels, brushed armour, the cracked armour and the explosive one.
#include <array>
#include <stdexcept>

#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Pictures.h"

namespace tessaril::assetgen {

namespace {

constexpr float kW = kBrickWidth, kH = kBrickHeight;
constexpr Vec2 kCentre = {kW / 2, kH / 2};

// Light falls from the top left; a bevel facing it is lit.
constexpr Vec2 kLightDir = {-0.55f, -0.83f};

struct BrickShape {
  bool keyed = false;
  float radius = 0;  // corner rounding of keyed bricks
  float bevel = 3;   // bevel width, pixels
};

float ShapeSd(const BrickShape& s, Vec2 p) {
  if (!s.keyed) return SdBox(p, kCentre, {kW / 2, kH / 2}, 0);
  return SdBox(p, kCentre, {kW / 2 - 0.5f, kH / 2 - 0.5f}, s.radius);
}

// Outward normal of the outline nearest to p.
Vec2 ShapeNormal(const BrickShape& s, Vec2 p) {
  if (!s.keyed) {
    // Nearest edge; mitred corners.
    const float l = p.x, t = p.y, r = kW - p.x, b = kH - p.y;
    const float m = std::min(std::min(l, r), std::min(t, b));
    if (m == t) return {0, -1};
    if (m == l) return {-1, 0};
    if (m == b) return {0, 1};
    return {1, 0};
  }
  const float e = 0.05f;
  Vec2 g = {ShapeSd(s, {p.x + e, p.y}) - ShapeSd(s, {p.x - e, p.y}),
            ShapeSd(s, {p.x, p.y + e}) - ShapeSd(s, {p.x, p.y - e})};
  const float len = Length(g);
  return len > 0 ? g * (1 / len) : Vec2{0, -1};
}

// The glossy bevelled body shared by every brick: bevel, vertical gradient, highlight band.
// `face` gives the flat face colour at a point (before the gloss).
template <class FaceFn>
Paint BevelledBody(const BrickShape& shape, Vec2 p, FaceFn face, float gloss = 1.0f) {
  const float sd = ShapeSd(shape, p);
  if (sd > 0) return {};
  const float depth = -sd;
  Colour c = face(p);
  const float t = Clamp01((p.y - shape.bevel) / (kH - 2 * shape.bevel));
  if (depth < shape.bevel) {
    const Vec2 n = ShapeNormal(shape, p);
    const float lit = Dot(n, kLightDir);
    c = lit > 0 ? Lighten(c, 0.55f * lit) : Darken(c, 0.5f * -lit);
    if (depth < 0.9f) c = Darken(c, 0.45f);  // crisp outer rim, separates neighbours
  } else {
    // Soft vertical gradient, then the glossy upper band with a crisp lower edge.
    c = Mix(Lighten(c, 0.16f), Darken(c, 0.28f), t);
    if (t < 0.42f) c = Lighten(c, gloss * (0.10f + 0.26f * (1 - t / 0.42f)));
    c = Lighten(c, gloss * 0.14f * SmoothStep(0.7f, 1.0f, t));  // light bounced at the bottom
    // A thin dark line just inside the bevel gives the face an inset look.
    if (depth < shape.bevel + 0.6f) c = Darken(c, 0.12f);
  }
  return Solid(c);
}

// A diagonal glint band at position g (in x + 0.6 y), used by the shimmering kinds.
float Glint(Vec2 p, float g, float width) {
  const float d = (p.x + 0.6f * p.y) - g;
  return std::exp(-(d * d) / (width * width));
}

// A small four-pointed sparkle.
float Sparkle(Vec2 p, Vec2 c, float size) {
  const Vec2 d = p - c;
  const float ax = std::fabs(d.x), ay = std::fabs(d.y);
  const float arms = std::max(Clamp01(1 - ax / size) * Clamp01(1 - ay * 3.2f / size),
                              Clamp01(1 - ay / size) * Clamp01(1 - ax * 3.2f / size));
  const float core = Clamp01(1 - Length(d) / (size * 0.35f));
  return std::max(arms, core);
}

Bitmap Jewel(Colour base, int frame, std::uint32_t seed) {
  const BrickShape shape{true, 3.5f, 3.2f};
  // Frames 1-2-3 (played 1-2-3-2-1): the glint sweeps across and the colour breathes.
  const std::array<float, 3> glintAt = {6.0f, 29.0f, 52.0f};
  const std::array<float, 3> pulse = {-0.06f, 0.04f, 0.14f};
  const float g = glintAt[static_cast<std::size_t>(frame - 1)];
  const float pl = pulse[static_cast<std::size_t>(frame - 1)];
  Canvas canvas(kBrickWidth, kBrickHeight);
  canvas.Draw([&](Vec2 p) {
    Paint body = BevelledBody(shape, p, [&](Vec2 q) {
      // A faint inner facet pattern: two diagonal facets meeting in the middle of the face.
      const float facet = 0.025f * std::copysign(1.0f, (q.x - kCentre.x) * (q.y - kCentre.y));
      const float grain = 0.04f * (Noise2(q.x * 0.35f, q.y * 0.35f, seed) - 0.5f);
      Colour c = pl > 0 ? Lighten(base, pl) : Darken(base, -pl);
      return Lighten(c, facet + grain + 0.04f);
    });
    if (body.a == 0) return body;
    const float glint = 0.55f * Glint(p, g, 4.5f);
    const Vec2 sparkAt = {g - 0.6f * 6.0f, 6.0f};
    const float spark = Sparkle(p, sparkAt, 4.2f);
    body.c = Lighten(body.c, Clamp01(glint + spark * 0.9f));
    return body;
  });
  return canvas.ToKeyed(0, palette::kNight);
}

Colour SteelFace(Vec2 p, std::uint32_t seed, float shade) {
  // Brushed metal: streaks along x, each row its own brightness.
  const float row = Hash01(0, static_cast<std::int32_t>(p.y * 2), seed);
  const float streak = Noise2(p.x * 0.09f, p.y * 2.0f, seed + 11);
  const float v = 0.86f + 0.08f * row + 0.10f * streak;
  return Hex(150, 160, 180) * (v * shade);
}

// A domed rivet: shadow below right, highlight above left.
Paint Rivet(Vec2 p, Vec2 c, Paint under) {
  const float d = Length(p - c);
  if (d > 2.4f) return under;
  if (d > 1.7f) {
    const Vec2 away = (p - c) * (1 / d);
    const float lit = Dot(away, kLightDir);
    return Layer(under, lit > 0 ? palette::kWhite : palette::kInk, 0.25f + 0.2f * std::fabs(lit));
  }
  const float x = (p.x - c.x) / 1.7f, y = (p.y - c.y) / 1.7f;
  const float z = std::sqrt(std::max(0.0f, 1 - x * x - y * y));
  const float lit = Clamp01(-0.5f * x - 0.6f * y + 0.6f * z);
  Colour col = Hex(90, 98, 118) * (0.5f + 0.8f * lit);
  const float spec = std::pow(Clamp01(-0.4f * x - 0.5f * y + 0.77f * z), 18.0f);
  col = Lighten(col, spec);
  return Solid(col);
}

// The engraved plate line of the armour: dark on the top/left inner edge, light on the
// bottom/right.
Paint Groove(Vec2 p, Paint under) {
  const float sd = SdBox(p, kCentre, {14.0f, 4.0f}, 1.5f);
  if (sd > 0 || sd < -1.1f) return under;
  const float lit = (p.y < kCentre.y - 2.5f || p.x < kCentre.x - 12.5f) ? -1.0f : 1.0f;
  return Layer(under, lit < 0 ? palette::kInk : palette::kWhite, lit < 0 ? 0.35f : 0.25f);
}

Bitmap Armour(bool cracked) {
  const BrickShape shape{false, 0, 3.0f};
  const std::uint32_t seed = cracked ? 404 : 505;
  const std::array<Vec2, 4> rivets = {
      Vec2{6.5f, 6.5f}, {43.5f, 6.5f}, {6.5f, 13.5f}, {43.5f, 13.5f}};
  // Cracks spreading from the point where the ball struck.
  const std::vector<std::vector<Vec2>> cracks = {
      {{21, 9}, {17, 6}, {14, 7}, {10, 3.5f}, {8, 0}},
      {{21, 9}, {25, 12}, {24, 15}, {28, 17}, {29, 20}},
      {{21, 9}, {27, 7.5f}, {31, 8.5f}, {35, 5}, {40, 4}, {43, 0}},
      {{21, 9}, {16, 12}, {12, 12.5f}, {9, 16}},
      {{31, 8.5f}, {34, 12}, {38, 13}},
  };
  Canvas canvas(kBrickWidth, kBrickHeight);
  canvas.Draw([&](Vec2 p) {
    Paint body = BevelledBody(
        shape, p, [&](Vec2 q) { return SteelFace(q, seed, cracked ? 0.82f : 1.0f); }, 0.7f);
    body = Groove(p, body);
    for (std::size_t i = 0; i < rivets.size(); ++i) {
      if (cracked && i == 1) {
        // The sprung rivet leaves a hole.
        if (Length(p - rivets[i]) < 1.6f) body = Solid(Hex(20, 20, 30));
        continue;
      }
      body = Rivet(p, rivets[i], body);
    }
    if (cracked) {
      float d = 1e9f, dLit = 1e9f;
      for (const auto& line : cracks) {
        const float width = &line == &cracks[4] ? 0.45f : 0.7f;
        for (std::size_t i = 1; i < line.size(); ++i) {
          d = std::min(d, SdSegment(p, line[i - 1], line[i]) - width);
          dLit = std::min(
              dLit,
              SdSegment(p, line[i - 1] + Vec2{0.6f, 0.9f}, line[i] + Vec2{0.6f, 0.9f}) - width);
        }
      }
      if (d < 0)
        body = Solid(Hex(16, 14, 24));
      else if (dLit < 0)
        body = Layer(body, palette::kWhite, 0.45f);
      else if (d < 1.6f)
        body = Layer(body, palette::kInk, 0.25f * (1 - d / 1.6f));
    }
    return body;
  });
  return canvas.ToOpaque();
}

Bitmap Explosive(int frame) {
  const BrickShape shape{false, 0, 3.0f};
  const float heat = 0.12f * static_cast<float>(frame - 1);  // hotter from frame 1 to 3
  const Vec2 bomb = {25.0f, 11.0f};
  const std::array<float, 3> sparkSize = {2.6f, 4.0f, 5.2f};
  const Vec2 sparkAt = {31.5f, 3.6f};
  Canvas canvas(kBrickWidth, kBrickHeight);
  canvas.Draw([&](Vec2 p) {
    Paint body = BevelledBody(shape, p, [&](Vec2 q) {
      Colour c = Mix(palette::kHot, Hex(255, 170, 40), heat);
      // Hazard stripes at both ends of the face.
      const bool ends = q.x < 12 || q.x > kW - 12;
      if (ends && std::fmod(q.x + q.y + 100.0f, 7.0f) < 3.5f) c = Hex(44, 16, 20);
      // The face glows hotter towards the middle.
      const float glow = std::exp(-Length(q - bomb) * Length(q - bomb) / 180.0f);
      return Lighten(c, glow * (0.15f + heat));
    });
    // The bomb: a dark sphere with a highlight, and its fuse.
    const float d = Length(p - bomb);
    if (d < 5.2f) {
      const float x = (p.x - bomb.x) / 5.2f, y = (p.y - bomb.y) / 5.2f;
      const float z = std::sqrt(std::max(0.0f, 1 - x * x - y * y));
      const float lit = Clamp01(-0.5f * x - 0.6f * y + 0.62f * z);
      Colour col = Hex(34, 22, 44) * (0.6f + 0.9f * lit);
      col = Lighten(col, 0.8f * std::pow(Clamp01(-0.45f * x - 0.55f * y + 0.7f * z), 14.0f));
      if (d > 4.5f) col = Hex(20, 8, 12);
      body = Solid(col);
    }
    if (SdBox(p, {28.6f, 6.2f}, {1.3f, 1.0f}, 0.3f) < 0) body = Solid(Hex(60, 60, 72));
    const float fuse =
        std::min(SdSegment(p, {29.2f, 5.6f}, {30.2f, 4.2f}), SdSegment(p, {30.2f, 4.2f}, sparkAt));
    if (fuse < 0.55f) body = Solid(Hex(210, 170, 120));
    const float spark = Sparkle(p, sparkAt, sparkSize[static_cast<std::size_t>(frame - 1)]);
    if (spark > 0) {
      const Colour sc = Mix(Hex(255, 200, 60), palette::kWhite, spark);
      body = Layer(body, sc, spark * 1.2f);
    }
    return body;
  });
  return canvas.ToOpaque();
}

Bitmap Sapphire() {
  const BrickShape shape{false, 0, 3.0f};
  Canvas canvas(kBrickWidth, kBrickHeight);
  canvas.Draw([&](Vec2 p) {
    return BevelledBody(shape, p, [&](Vec2 q) {
      const float grain = 0.05f * (Noise2(q.x * 0.3f, q.y * 0.3f, 101) - 0.5f);
      return Lighten(palette::kSapphire, 0.02f + grain);
    });
  });
  return canvas.ToOpaque();
}

}  // namespace

Bitmap DrawBrick(int kind, int frame) {
  switch (kind) {
    case 1:
      return Sapphire();
    case 2:
      return Jewel(palette::kEmerald, frame, 202);
    case 3:
      return Explosive(frame);
    case 4:
      return Armour(true);
    case 5:
      return Armour(false);
    case 6:
      return Jewel(palette::kAmethyst, frame, 606);
    case 7:
      return Jewel(palette::kRuby, frame, 707);
    case 8:
      return Jewel(palette::kAmber, frame, 808);
    case 9:
      return Jewel(palette::kTeal, frame, 909);
    default:
      throw std::out_of_range("no brick of kind " + std::to_string(kind));
  }
}

}  // namespace tessaril::assetgen
