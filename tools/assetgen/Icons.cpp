// The desktop icons: each a gold-rimmed night-blue tile with the program's subject on it. Shapes
// are laid out in units of the icon's side, so every size is drawn from the same description;
// small sizes get more samples per pixel and edges at least a pixel wide.
#include "tools/assetgen/Icons.h"

#include <zlib.h>

#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "tools/assetgen/Paint.h"
#include "tools/assetgen/WindowsIcon.h"

namespace tessaril::assetgen {

namespace {

using namespace palette;

// One pixel, in units of the icon's side.
struct Scale {
  float px;
};

// The tile every icon stands on: a rounded square, lit from the top left, with a gold rim.
Paint Tile(Vec2 u, Scale s) {
  const float sd = SdBox(u, {0.5f, 0.5f}, {0.46f, 0.46f}, 0.12f);
  if (sd > 0) return {};
  const float depth = -sd;
  const float rim = std::max(0.024f, 1.2f * s.px);
  if (depth < rim) {
    Colour col = Mix(kGoldLight, kGoldDeep, Clamp01(u.y * 1.1f));
    if (depth < std::max(0.006f, 0.5f * s.px)) col = Hex(90, 50, 10);
    return Solid(col);
  }
  const float glow = std::exp(-Dot(u - Vec2{0.34f, 0.26f}, u - Vec2{0.34f, 0.26f}) * 3.2f);
  Colour col = Mix(kNight, Hex(60, 40, 132), glow);
  // A dark line inside the rim sets the gold off the blue.
  if (depth < rim + std::max(0.01f, s.px)) col = Darken(col, 0.5f);
  return Solid(col);
}

// A glossy brick: rounded box, vertical gradient, a bright upper band and a dark outline.
Paint Brick(Vec2 u, Vec2 centre, Vec2 half, Colour base, Scale s) {
  const float sd = SdBox(u, centre, half, half.y * 0.35f);
  if (sd > 0) return {};
  const float t = Clamp01((u.y - (centre.y - half.y)) / (2 * half.y));
  Colour col = Mix(Lighten(base, 0.2f), Darken(base, 0.35f), t);
  if (t < 0.4f) col = Lighten(col, 0.3f * (1 - t / 0.4f));
  if (-sd < std::max(0.008f, 0.7f * s.px)) col = Darken(base, 0.55f);
  return Solid(col);
}

// A lit sphere.
Paint Sphere(Vec2 u, Vec2 centre, float radius, Colour base) {
  const float x = (u.x - centre.x) / radius, y = (u.y - centre.y) / radius;
  const float rr = x * x + y * y;
  if (rr > 1) return {};
  const float z = std::sqrt(1 - rr);
  const float diffuse = Clamp01(-0.45f * x - 0.6f * y + 0.66f * z);
  const float spec = std::pow(Clamp01((-0.45f * x - 0.6f * y + 1.66f * z) / 1.82f), 24.0f);
  return Solid(Lighten(base * (0.3f + 0.85f * diffuse), spec));
}

// A gold bar with round ends from a to b, lit from above.
Paint Bar(Vec2 u, Vec2 a, Vec2 b, float radius, Colour light, Colour deep, Scale s) {
  const float sd = SdSegment(u, a, b) - radius;
  if (sd > 0) return {};
  const float t =
      Clamp01((u.y - (std::min(a.y, b.y) - radius)) / (2 * radius + std::fabs(b.y - a.y)));
  Colour col = Mix(light, deep, t);
  if (t < 0.35f) col = Lighten(col, 0.4f * (1 - t / 0.35f));
  if (-sd < std::max(0.007f, 0.6f * s.px)) col = Darken(deep, 0.45f);
  return Solid(col);
}

// The game: two rows of bricks with a gap, the ball flying up through it, the paddle below.
Paint GameIcon(Vec2 u, Scale s) {
  Paint out = Tile(u, s);
  if (out.a == 0) return out;
  // The second row's middle brick is broken.
  const std::array<std::array<std::optional<Colour>, 3>, 2> rows = {
      {{kRuby, kAmber, kEmerald}, {kSapphire, std::nullopt, kAmethyst}}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) {
      const auto colour = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (!colour) continue;
      const Paint b =
          Brick(u, {0.265f + 0.235f * static_cast<float>(c), 0.24f + 0.14f * static_cast<float>(r)},
                {0.105f, 0.055f}, *colour, s);
      out = Over(b, out);
    }
  // The ball's glow and the ball.
  const Vec2 ball = {0.5f, 0.6f};
  const float glow = std::exp(-Dot(u - ball, u - ball) / 0.012f);
  out = Layer(out, Hex(150, 170, 255), 0.35f * glow);
  // A fading trail back towards the paddle, narrowing as it goes.
  const float radius = std::max(0.075f, 1.5f * s.px);
  const Vec2 trail = Vec2{-0.11f, 0.13f};
  const float t = Clamp01(Dot(u - ball, trail) / Dot(trail, trail));
  if (Length(u - (ball + trail * t)) < radius * (1 - 0.6f * t))
    out = Layer(out, Hex(190, 200, 255), 0.5f * (1 - t));
  out = Over(Sphere(u, ball, radius, Hex(225, 230, 245)), out);
  out = Over(Bar(u, {0.33f, 0.8f}, {0.67f, 0.8f}, std::max(0.045f, s.px), kGoldLight, kGoldDeep, s),
             out);
  return out;
}

// The level editor: a grid of cells, some holding bricks, and a pencil over it.
Paint EditorIcon(Vec2 u, Scale s) {
  Paint out = Tile(u, s);
  if (out.a == 0) return out;
  const auto none = std::nullopt;
  const std::array<std::array<std::optional<Colour>, 3>, 3> grid = {
      {{kRuby, kAmber, kRuby}, {none, kSapphire, none}, {kEmerald, none, kTeal}}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const Vec2 centre = {0.265f + 0.235f * static_cast<float>(c),
                           0.22f + 0.125f * static_cast<float>(r)};
      const auto colour = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (colour) {
        out = Over(Brick(u, centre, {0.105f, 0.05f}, *colour, s), out);
      } else {
        // An empty cell: its outline only.
        const float sd = SdBox(u, centre, {0.105f, 0.05f}, 0.015f);
        if (std::fabs(sd) < std::max(0.006f, 0.5f * s.px))
          out = Layer(out, Hex(120, 120, 200), 0.8f);
      }
    }
  // The pencil, tip at the lower left, with its shadow.
  const Vec2 tip = {0.22f, 0.84f}, end = {0.84f, 0.38f};
  const Vec2 along = (end - tip) * (1 / Length(end - tip));
  const float length = Length(end - tip);
  const float half = std::max(0.058f, 1.5f * s.px);
  const auto pencil = [&](Vec2 q) -> Paint {
    const Vec2 d = q - tip;
    const float a = Dot(d, along) / length;            // 0 at the tip, 1 at the end
    const float x = (d.x * -along.y + d.y * along.x);  // across, signed
    if (a < 0 || a > 1) return {};
    const float across = std::fabs(x) / half;
    const float cone = 0.17f;
    if (a < cone) {
      if (across > a / cone) return {};
      if (a < 0.06f) return Solid(Hex(40, 36, 50));  // the graphite point
      return Solid(Mix(Hex(250, 222, 170), Hex(196, 150, 96), Clamp01(0.5f + 0.5f * x / half)));
    }
    if (across > 1) return {};
    if (a > 0.88f) return Solid(Mix(Hex(255, 150, 170), Hex(190, 60, 90), across));  // eraser
    if (a > 0.8f) return Solid(Mix(kSilver, kSteel, across));                        // ferrule
    // The body: three facets, the upper one lit.
    const Colour body = x < -0.33f * half  ? Lighten(kAmber, 0.35f)
                        : x > 0.33f * half ? Darken(kAmber, 0.3f)
                                           : kAmber;
    return Solid(body);
  };
  const Paint shadow = pencil(u - Vec2{0.025f, 0.03f});
  out = Layer(out, kNight, 0.55f * shadow.a);
  out = Over(pencil(u), out);
  return out;
}

// The records reset tool: a trophy cup with a circular arrow going round.
Paint SettingsIcon(Vec2 u, Scale s) {
  Paint out = Tile(u, s);
  if (out.a == 0) return out;
  const float edge = std::max(0.008f, 0.7f * s.px);
  const auto gold = [&](float sd, float x) -> Paint {
    if (sd > 0) return {};
    // Lit like a cylinder: bright left of the middle, deep at the sides.
    const float t = (x - 0.44f) / 0.24f;
    Colour col = Mix(kGoldLight, kGoldDeep, Clamp01(std::fabs(t)));
    if (-sd < edge) col = Hex(90, 50, 10);
    return Solid(col);
  };
  const float bowl = std::max(SdEllipse(u, {0.5f, 0.18f}, {0.22f, 0.34f}), 0.18f - u.y);
  const float stem = SdBox(u, {0.5f, 0.59f}, {0.04f, 0.07f}, 0);
  const float base = SdBox(u, {0.5f, 0.7f}, {0.16f, 0.045f}, 0.02f);
  float handles = 1;
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 c = {0.5f + side * 0.22f, 0.31f};
    const float ring = std::fabs(SdCircle(u, c, 0.08f)) - std::max(0.02f, 0.8f * s.px);
    if ((u.x - 0.5f) * side > 0.2f) handles = std::min(handles, ring);
  }
  out = Over(gold(handles, u.x), out);
  out = Over(gold(std::min(stem, base), u.x), out);
  out = Over(gold(bowl, u.x), out);
  // The circular arrow at the lower right: three quarters of a ring and its head.
  const Vec2 c = {0.72f, 0.72f};
  const float radius = 0.12f, thick = std::max(0.028f, 1.1f * s.px);
  const Vec2 d = u - c;
  const float angle = std::atan2(d.y, d.x);  // 0 to the right, growing clockwise on screen
  float arrow = 1;
  if (angle > -kPi * 0.25f || angle < -kPi * 0.75f) arrow = std::fabs(Length(d) - radius) - thick;
  // The head at the arc's end (straight up-left), pointing clockwise (to the right).
  const float headAngle = -kPi * 0.75f;
  const Vec2 h = c + Vec2{radius * std::cos(headAngle), radius * std::sin(headAngle)};
  const Vec2 dir = {-std::sin(headAngle), std::cos(headAngle)};  // clockwise tangent
  const Vec2 normal = {dir.y, -dir.x};
  const float w = 2.6f * thick;
  arrow = std::min(arrow, SdPolygon(u, {h + normal * w, h - normal * w, h + dir * (1.2f * w)}));
  const float arrowShadow = std::fabs(Length(d - Vec2{0.012f, 0.015f}) - radius) - thick;
  if (arrowShadow < 0 && (angle > -kPi * 0.25f || angle < -kPi * 0.75f))
    out = Layer(out, kNight, 0.5f);
  if (arrow <= 0) {
    Colour col = Mix(Lighten(kTeal, 0.45f), kTeal, Clamp01((u.y - 0.6f) / 0.25f));
    if (-arrow < edge) col = Darken(kTeal, 0.6f);
    out = Over(Solid(col), out);
  }
  return out;
}

std::vector<std::uint8_t> Rgba(const Canvas& canvas) {
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(canvas.Width()) * canvas.Height() * 4);
  const auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
  };
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      const Paint& p = canvas.At(x, y);
      const float a = Clamp01(p.a);
      const Colour c = a > 0 ? p.c * (1 / a) : Colour{};
      out.insert(out.end(), {byte(c.r), byte(c.g), byte(c.b), byte(a)});
    }
  return out;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.insert(out.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                         static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
              const std::vector<std::uint8_t>& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The checksum covers the type and the data.
  const uLong crc =
      crc32(crc32(0L, Z_NULL, 0), out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    throw std::invalid_argument("EncodePng: the pixels do not match the size");
  // Each row: filter type 0 (none), then the row's bytes.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const auto row = rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * y);
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
    throw std::runtime_error("EncodePng: compression failed");
  packed.resize(packedSize);

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutU32(header, static_cast<std::uint32_t>(width));
  PutU32(header, static_cast<std::uint32_t>(height));
  // 8 bits per channel, colour type 6 (RGBA), deflate, adaptive filtering, not interlaced.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

std::vector<PackFile> BuildIcons() {
  using Painter = Paint (*)(Vec2, Scale);
  const std::array<std::pair<const char*, Painter>, 3> icons = {
      {{"tessaril", GameIcon},
       {"tessaril-editor", EditorIcon},
       {"tessaril-settings", SettingsIcon}}};
  std::vector<PackFile> files;
  std::array<std::vector<IconPicture>, icons.size()> windowsIcons;
  for (const int size : kIconSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size) + "/apps/";
    const float side = static_cast<float>(size);
    const Scale scale{1 / side};
    for (std::size_t i = 0; i < icons.size(); ++i) {
      // Named apart: clang 14 cannot capture a structured binding.
      const char* name = icons[i].first;
      const Painter paint = icons[i].second;
      Canvas canvas(size, size);
      canvas.Draw([&](Vec2 p) { return paint(p * (1 / side), scale); }, size <= 32 ? 8 : 4);
      files.push_back({folder + name + ".png", EncodePng(size, size, Rgba(canvas))});
      windowsIcons[i].push_back({size, files.back().Bytes});
    }
  }
  for (std::size_t i = 0; i < icons.size(); ++i)
    files.push_back(
        {std::string("windows/") + icons[i].first + ".ico", EncodeIco(windowsIcons[i])});
  return files;
}

}  // namespace tessaril::assetgen
