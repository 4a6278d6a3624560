#pragma once
// Drawing for the asset generator: colours as floats, signed-distance shapes, and pictures painted
// by a per-point shader with supersampling. Everything is a pure function of its inputs, so the
// pack comes out byte for byte the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "game/engine/Bitmap.h"

namespace tessaril::assetgen {

inline constexpr float kPi = std::numbers::pi_v<float>;

struct Vec2 {
  float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// A colour with channels 0..1 (sRGB values, no gamma handling: the pictures are small and flat).
struct Colour {
  float r = 0, g = 0, b = 0;
};
inline Colour operator+(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Colour operator*(Colour a, float s) { return {a.r * s, a.g * s, a.b * s}; }
inline Colour operator*(Colour a, Colour b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }

// 0..255 channel values, as in a picture file.
constexpr Colour Hex(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline Colour Mix(Colour a, Colour b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)};
}
inline float SmoothStep(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline Colour Lighten(Colour c, float t) { return Mix(c, Colour{1, 1, 1}, t); }
inline Colour Darken(Colour c, float t) { return c * (1 - t); }
inline float Luma(Colour c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// A colour with coverage, premultiplied: what a shader returns for one point.
struct Paint {
  Colour c;  // premultiplied by a
  float a = 0;
};
inline Paint Solid(Colour c, float a = 1) { return {c * a, a}; }
// Porter-Duff "over": top drawn over bottom.
inline Paint Over(Paint top, Paint bottom) {
  return {top.c + bottom.c * (1 - top.a), top.a + bottom.a * (1 - top.a)};
}
inline Paint Layer(Paint bottom, Colour c, float a) { return Over(Solid(c, Clamp01(a)), bottom); }

// Colour stops at positions 0..1, linearly interpolated.
struct Stop {
  float at;
  Colour c;
};
Colour Ramp(const std::vector<Stop>& stops, float t);

// Signed distances (negative inside), in pixels.
float SdCircle(Vec2 p, Vec2 centre, float radius);
float SdBox(Vec2 p, Vec2 centre, Vec2 half, float cornerRadius);
float SdSegment(Vec2 p, Vec2 a, Vec2 b);           // unsigned distance to a segment
float SdEllipse(Vec2 p, Vec2 centre, Vec2 radii);  // approximate, good near the edge
// Any simple polygon (even-odd inside test).
float SdPolygon(Vec2 p, const std::vector<Vec2>& points);
// Coverage of a shape edge for a point sample (the supersampling does the smoothing).
inline float Inside(float sd) { return sd <= 0 ? 1.0f : 0.0f; }
// Soft coverage over `width` pixels across the edge, for shapes painted without supersampling.
inline float Soft(float sd, float width = 1.0f) { return Clamp01(0.5f - sd / width); }

// Value noise in [0, 1], smooth, seeded; deterministic.
float Noise2(float x, float y, std::uint32_t seed);
float Fbm(float x, float y, std::uint32_t seed, int octaves);
// A hash of integers to [0, 1).
float Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed);

// A picture being painted, premultiplied floats.
class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  Paint& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Paint& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  using Shader = std::function<Paint(Vec2)>;
  // Paints the shader over the canvas (composited over what is there), averaging samples x samples
  // points per pixel. Points are in pixel units, (0,0) the top-left corner of the picture.
  void Draw(const Shader& shader, int samples = 4);
  // Adds light: the shader's premultiplied colour is added, coverage raised.
  void Add(const Shader& shader, int samples = 1);

  // An opaque picture: coverage is ignored beyond compositing over `backing`.
  Bitmap ToOpaque(Colour backing = {}) const;
  // A picture keyed on `key`: pixels with coverage below one half become the key; the others are
  // composited over `matte` (what the picture is likely drawn over, so soft edges blend in) and
  // never equal the key.
  Bitmap ToKeyed(std::uint32_t key, Colour matte) const;

 private:
  int width_, height_;
  std::vector<Paint> pixels_;
};

std::uint32_t ToPixel(Colour c);

// The palette everything is drawn from.
namespace palette {
inline constexpr Colour kNight = Hex(8, 10, 34);    // deepest background
inline constexpr Colour kIndigo = Hex(28, 22, 78);  // background
inline constexpr Colour kNavy = Hex(14, 24, 64);    // background
inline constexpr Colour kInk = Hex(6, 6, 22);       // outlines inside keyed pictures
inline constexpr Colour kGold = Hex(255, 196, 64);  // rewards, lettering
inline constexpr Colour kGoldDeep = Hex(176, 104, 16);
inline constexpr Colour kGoldLight = Hex(255, 240, 170);
inline constexpr Colour kSilver = Hex(200, 208, 224);
inline constexpr Colour kSteel = Hex(128, 138, 156);
inline constexpr Colour kRuby = Hex(214, 28, 60);
inline constexpr Colour kEmerald = Hex(24, 178, 96);
inline constexpr Colour kSapphire = Hex(40, 92, 224);
inline constexpr Colour kAmber = Hex(246, 150, 20);
inline constexpr Colour kAmethyst = Hex(150, 60, 210);
inline constexpr Colour kTeal = Hex(20, 178, 186);
inline constexpr Colour kHot = Hex(250, 84, 24);
inline constexpr Colour kWhite = Hex(255, 255, 255);
}  // namespace palette

}  // namespace tessaril::assetgen
