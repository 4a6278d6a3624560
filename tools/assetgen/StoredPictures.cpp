// The pictures stored in the game itself: the spark, the glowing menu captions, the loading
// window's title picture and the record dialog's background.
#include <stdexcept>
#include <string>

#include "tools/assetgen/Lettering.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Words.h"

namespace tessaril::assetgen {

namespace {

using namespace palette;

struct CaptionLook {
  int width, height;
  std::uint32_t key;
  const char* text;
  Colour core, glow;
};

// "On your marks! Get set! Go!": the menu lights them one after another, top to bottom.
CaptionLook CaptionOf(int n) {
  switch (n) {
    case 3:
      return {160, 33, Rgb(1, 1, 1), N_("НА СТАРТ!"), Hex(255, 236, 170), Hex(255, 150, 30)};
    case 2:
      return {135, 30, Rgb(0, 0, 0), N_("ВНИМАНИЕ!"), Hex(210, 240, 255), Hex(40, 150, 255)};
    case 4:
      return {161, 30, Rgb(10, 10, 8), N_("МАРШ!"), Hex(255, 220, 240), Hex(255, 60, 150)};
    default:
      throw std::out_of_range("no caption m" + std::to_string(n));
  }
}

// A bevelled frame drawn around a control's place (x, y, w, h): the recess the control sits in.
// The outer lip is raised (lit towards the top left), the inner wall sunken (lit the other way).
Colour Recess(Vec2 p, float x, float y, float w, float h, Colour under) {
  const Vec2 centre = {x + w / 2, y + h / 2}, half = {w / 2 + 3, h / 2 + 3};
  const float sd = SdBox(p, centre, half, 2.5f);
  if (sd > 0 || sd < -3.2f) return under;
  const float e = 0.05f;
  Vec2 n = {SdBox({p.x + e, p.y}, centre, half, 2.5f) - SdBox({p.x - e, p.y}, centre, half, 2.5f),
            SdBox({p.x, p.y + e}, centre, half, 2.5f) - SdBox({p.x, p.y - e}, centre, half, 2.5f)};
  const float len = Length(n);
  n = len > 0 ? n * (1 / len) : Vec2{0, -1};
  const float lit = -0.55f * n.x - 0.83f * n.y;  // towards the light: positive
  Colour col = Mix(kSilver, kSteel, Clamp01((p.y - y) / h));
  const bool lip = -sd < 1.6f;
  const float side = lip ? lit : -lit;
  return side > 0 ? Lighten(col, 0.5f * side) : Darken(col, 0.6f * -side);
}

// Small glossy brick shapes, as on the playfield, for decoration.
Paint MiniBrick(Vec2 p, Vec2 at, Colour base, Paint under) {
  const float sd = SdBox(p, at, {11, 4}, 1.5f);
  if (sd > 0) return under;
  const float t = Clamp01((p.y - (at.y - 4)) / 8);
  Colour col = Mix(Lighten(base, 0.3f), Darken(base, 0.35f), t);
  if (t < 0.45f) col = Lighten(col, 0.2f);
  if (-sd < 0.8f) col = Darken(col, 0.45f);
  return Solid(col);
}

Colour IndigoBackdrop(Vec2 p, float w, float h) {
  const float lx = (p.x - w * 0.5f) / w, ly = (p.y - h * 0.3f) / h;
  Colour col = Mix(Hex(60, 36, 128), kNight, Clamp01(std::sqrt(lx * lx + ly * ly) * 1.5f));
  col = col * (0.9f + 0.15f * Fbm(p.x / 40, p.y / 40, 17, 3));
  return col;
}

Paint GoldTitle(const Lettering& text, Vec2 p) {
  const TubeShade tube = ShadeTube(text, p);
  if (tube.Coverage > 0) {
    const float t = Clamp01((p.y - text.Top()) / (text.Bottom() - text.Top()));
    Colour col = Ramp({{0, Hex(255, 250, 215)}, {0.5f, kGold}, {1, Hex(225, 120, 20)}}, t);
    col = col * (0.55f + 0.6f * Clamp01(tube.Light + 0.35f));
    col = Lighten(col, std::pow(Clamp01(tube.Light), 8.0f) * 0.9f);
    return Solid(col);
  }
  const float sd = text.Sd(p);
  if (sd < 1.8f) return Solid(Hex(20, 10, 50));
  return {};
}

}  // namespace

Bitmap DrawSpark() { return Bitmap(2, 2, Rgb(255, 0, 0)); }

Bitmap DrawCaption(int n, const Words& words) {
  const CaptionLook look = CaptionOf(n);
  const Lettering text = Lettering::Fitted(
      words(look.text),
      {.CapHeight = look.height * 0.62f, .Stroke = 3.6f, .Tracking = 1.5f, .Slant = 0.12f},
      {look.width / 2.0f, look.height / 2.0f}, static_cast<float>(look.width) - 10);
  Canvas canvas(look.width, look.height);
  // Drawn additively by the game: black adds nothing, so the glow fades out to black.
  canvas.Draw(
      [&](Vec2 p) -> Paint {
        const Lettering::Nearest near = text.Near(p);
        const float sd = near.Distance - text.HalfStroke();
        // The glow fades out to exactly nothing a few pixels from the strokes.
        const float glow = std::max(0.0f, std::exp(-std::max(0.0f, sd) / 2.4f) - 0.04f) * 0.78f;
        Colour col = look.glow * glow;
        if (sd < 0) {
          const float core = Clamp01(-sd / text.HalfStroke());
          col = Mix(look.glow, look.core, 0.6f + 0.4f * core);
          col = Lighten(col, 0.5f * core * core);
        }
        return Solid(col);
      },
      4);
  Bitmap out = canvas.ToOpaque();
  // Everything at or below the key colour's brightness is background: make it the key exactly.
  const int kr = static_cast<int>((look.key >> 16) & 255),
            kg = static_cast<int>((look.key >> 8) & 255), kb = static_cast<int>(look.key & 255);
  for (std::uint32_t& px : out.Pixels) {
    const int r = static_cast<int>((px >> 16) & 255), g = static_cast<int>((px >> 8) & 255),
              b = static_cast<int>(px & 255);
    if (r <= kr + 1 && g <= kg + 1 && b <= kb + 1) px = look.key;
  }
  return out;
}

Bitmap DrawLoadingTitle(const Words& words) {
  constexpr float w = 320, h = 150;
  const Lettering title = Lettering::Fitted(
      "TESSARIL", {.CapHeight = 34, .Stroke = 6.5f, .Tracking = 3, .WidthScale = 1.05f},
      {w / 2, 33}, 280);
  const Lettering caption = Lettering::Centred(
      words(N_("ЗАГРУЗКА...")), {.CapHeight = 10, .Stroke = 1.8f, .Tracking = 2.5f}, {w / 2, 72});
  const std::array<Colour, 6> jewels = {palette::kRuby, palette::kAmber,    palette::kEmerald,
                                        palette::kTeal, palette::kSapphire, palette::kAmethyst};
  Canvas canvas(static_cast<int>(w), static_cast<int>(h));
  canvas.Draw(
      [&](Vec2 p) -> Paint {
        Paint out = Solid(IndigoBackdrop(p, w, h));
        // A row of little bricks along the bottom edge.
        for (int i = 0; i < 12; ++i)
          out = MiniBrick(p, {14.0f + 26.0f * static_cast<float>(i), 137},
                          jewels[static_cast<std::size_t>(i % 6)], out);
        // The frame around the bar at (20, 91), 279 x 28.
        out = Solid(Recess(p, 20, 91, 279, 28, out.c));
        if (p.x >= 20 && p.x < 299 && p.y >= 91 && p.y < 119) out = Solid(Hex(8, 8, 30));
        // Outer border of the window.
        const float border = -SdBox(p, {w / 2, h / 2}, {w / 2, h / 2}, 0);
        if (border < 2) out = Solid(border < 1 ? Hex(90, 50, 10) : kGold);
        const Paint t = GoldTitle(title, p);
        if (t.a > 0) out = t;
        const float c = caption.Sd(p);
        if (c < 0) out = Solid(Hex(230, 232, 255));
        return out;
      },
      3);
  return canvas.ToOpaque();
}

Bitmap DrawRecordBackground(const Words& words) {
  constexpr float w = 232, h = 77;
  // Capitals of 6 pixels from row 5, so that the breve of Й stays below the frame and the
  // letters above the name field.
  const Lettering heading = Lettering(words(N_("НОВЫЙ РЕКОРД!")),
                                      {.CapHeight = 6, .Stroke = 1.5f, .Tracking = 1.2f}, {26, 5});
  Canvas canvas(static_cast<int>(w), static_cast<int>(h));
  canvas.Draw(
      [&](Vec2 p) -> Paint {
        Paint out = Solid(IndigoBackdrop(p, w, h));
        // The name field (24, 16) 161 x 19 and the OK box (184, 48) 34 x 24 sit in recesses.
        out = Solid(Recess(p, 24, 16, 161, 19, out.c));
        out = Solid(Recess(p, 184, 48, 34, 24, out.c));
        // A trophy star in the free corner at the top right.
        const Vec2 sc = {207, 24};
        std::vector<Vec2> pts;
        for (int i = 0; i < 10; ++i) {
          const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
          const float r = i % 2 == 0 ? 14.0f : 6.0f;
          pts.push_back(sc + Vec2{r * std::cos(a), r * std::sin(a)});
        }
        const float star = SdPolygon(p, pts);
        if (star < 0) {
          const Vec2 d = p - sc;
          // Faceted: each point lit on one side.
          const float side = std::sin(std::atan2(d.y, d.x) * 5 + 0.6f);
          out = Solid(Mix(kGoldDeep, kGoldLight, 0.5f + 0.45f * side));
        } else if (star < 1.2f) {
          out = Solid(Hex(60, 30, 6));
        }
        // The labels sit on a darker, soft-edged plate, so the white text reads well.
        const float plate = SdBox(p, {102, 56}, {76, 16}, 6);
        out = Layer(out, kNight, 0.5f * SmoothStep(3, -3, plate));
        const float border = -SdBox(p, {w / 2, h / 2}, {w / 2, h / 2}, 0);
        if (border < 2) out = Solid(border < 1 ? Hex(90, 50, 10) : kGold);
        if (heading.Sd(p) < 0) out = Solid(kGoldLight);
        return out;
      },
      3);
  return canvas.ToOpaque();
}

}  // namespace tessaril::assetgen
