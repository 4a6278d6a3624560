/*
 * Computes colours, shape distances and noise for single points, and turns point shaders into
 * bitmaps. A canvas runs a shader at several points in each pixel, averages the premultiplied
 * results and composites or adds them to its float pixels, so later calls land on top of earlier
 * ones. Conversion to a bitmap comes last and leaves the canvas unchanged.
 */
#include "tools/assetgen/Paint.h"

namespace tessaril::assetgen {

// Needs at least one stop, in ascending order. Two stops at the same position make a hard edge:
// that exact position takes the first one's colour, anything above it starts from the second.
Colour Ramp(const std::vector<Stop>& stops, float t) {
  if (t <= stops.front().at) return stops.front().c;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      const float span = stops[i].at - stops[i - 1].at;
      return Mix(stops[i - 1].c, stops[i].c, span > 0 ? (t - stops[i - 1].at) / span : 1.0f);
    }
  }
  return stops.back().c;
}

float SdCircle(Vec2 p, Vec2 centre, float radius) { return Length(p - centre) - radius; }

// `half` includes the rounding: the box is shrunk by the corner radius and grown back. With half
// 10 and radius 3, a point 10 to the right of the centre gives qx = 3, qy = -7 and a distance of
// 0.
float SdBox(Vec2 p, Vec2 centre, Vec2 half, float cornerRadius) {
  const float qx = std::fabs(p.x - centre.x) - half.x + cornerRadius;
  const float qy = std::fabs(p.y - centre.y) - half.y + cornerRadius;
  const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
  return outside + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
}

float SdSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float len2 = Dot(ba, ba);
  // A segment of zero length is measured as a point, which avoids dividing by zero.
  const float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return Length(pa - ba * h);
}

float SdEllipse(Vec2 p, Vec2 centre, Vec2 radii) {
  // Scaled-circle distance corrected by the gradient length: accurate close to the outline.
  const Vec2 q = {(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
  const float k0 = Length(q);
  const Vec2 g = {q.x / radii.x, q.y / radii.y};
  const float k1 = Length(g);
  // At the exact centre the quotient below would be 0 / 0.
  if (k1 == 0) return -std::min(radii.x, radii.y);
  return k0 * (k0 - 1.0f) / k1;
}

float SdPolygon(Vec2 p, const std::vector<Vec2>& points) {
  float best = 1e9f;
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is included.
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[j], b = points[i];
    best = std::min(best, SdSegment(p, a, b));
    // The one-sided comparisons count a shared vertex once and skip horizontal edges, so the
    // division never sees a.y equal to b.y.
    if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
      inside = !inside;
  }
  return inside ? -best : best;
}

float Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                    static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  // 24 bits fit a float exactly, so the largest result stays below 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

float Noise2(float x, float y, std::uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
  const float tx = x - fx, ty = y - fy;
  // These weights are flat at both ends, so neighbouring cells join without creases.
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
  const float c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
  return Mix(Mix(a, b, sx), Mix(c, d, sx), sy);
}

float Fbm(float x, float y, std::uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * Noise2(x, y, seed + static_cast<std::uint32_t>(i) * 7919u);
    norm += amp;
    x *= 2.03f;
    y *= 2.03f;
    amp *= 0.5f;
  }
  // Dividing by the summed amplitudes (0.9375 for four octaves) keeps the range of a single
  // octave; `octaves` must be at least 1.
  return sum / norm;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

namespace {

// The shader averaged over samples x samples points of the pixel (x, y): supersampled coverage.
Paint Supersample(const Canvas::Shader& shader, int x, int y, int samples) {
  const float step = 1.0f / static_cast<float>(samples);
  const float weight = step * step;
  Paint sum;
  for (int sy = 0; sy < samples; ++sy) {
    for (int sx = 0; sx < samples; ++sx) {
      // Points sit at the centres of the subcells: 0.125, 0.375, 0.625 and 0.875 for four samples.
      const Paint p = shader({x + (sx + 0.5f) * step, y + (sy + 0.5f) * step});
      sum.c = sum.c + p.c * weight;
      sum.a += p.a * weight;
    }
  }
  return sum;
}

}  // namespace

void Canvas::Draw(const Shader& shader, int samples) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) At(x, y) = Over(Supersample(shader, x, y, samples), At(x, y));
}

void Canvas::Add(const Shader& shader, int samples) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Paint sum = Supersample(shader, x, y, samples);
      Paint& dst = At(x, y);
      // Colour may pass 1 here and is clamped only in ToPixel.
      dst.c = dst.c + sum.c;
      dst.a = std::min(1.0f, dst.a + sum.a);
    }
  }
}

std::uint32_t ToPixel(Colour c) {
  auto channel = [](float v) { return static_cast<int>(std::lround(Clamp01(v) * 255.0f)); };
  return Rgb(channel(c.r), channel(c.g), channel(c.b));
}

Bitmap Canvas::ToOpaque(Colour backing) const {
  Bitmap out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Paint& p = At(x, y);
      // The colour is already multiplied by its coverage, so only the backing is scaled.
      out.At(x, y) = ToPixel(p.c + backing * (1 - Clamp01(p.a)));
    }
  return out;
}

Bitmap Canvas::ToKeyed(std::uint32_t key, Colour matte) const {
  Bitmap out(width_, height_, key);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Paint& p = At(x, y);
      if (p.a < 0.5f) continue;
      std::uint32_t pixel = ToPixel(p.c + matte * (1 - Clamp01(p.a)));
      // An opaque pixel that happens to round to the key would become a hole: nudge it.
      if (pixel == key) pixel = (key & 0xFF) < 0xFF ? key + 1 : key - 1;
      // With key 0 a clashing pixel is stored as 1; a key ending in 0xFF steps down instead, so no
      // carry reaches the next byte.
      out.At(x, y) = pixel;
    }
  return out;
}

}  // namespace tessaril::assetgen
