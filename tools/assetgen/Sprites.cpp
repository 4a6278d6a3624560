// The moving things: balls, paddles, falling bonuses, the laser gun and its shot, score digits.
#include <stdexcept>
#include <string>

#include "tools/assetgen/Lettering.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Pictures.h"

namespace tessaril::assetgen {

namespace {

using namespace palette;

// A lit sphere of radius r at c; returns nothing outside it. `base` is the body colour.
Paint Sphere(Vec2 p, Vec2 c, float r, Colour base, float specular = 0.95f) {
  const float x = (p.x - c.x) / r, y = (p.y - c.y) / r;
  const float rr = x * x + y * y;
  if (rr > 1) return {};
  const float z = std::sqrt(1 - rr);
  const float diffuse = Clamp01(-0.45f * x - 0.6f * y + 0.66f * z);
  // Half vector between the light and the viewer.
  const float hx = -0.45f, hy = -0.6f, hz = 1.66f, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  const float spec = std::pow(Clamp01((hx * x + hy * y + hz * z) / hl), 28.0f);
  Colour col = base * (0.22f + 0.9f * diffuse);
  // A little light bounced in from below right keeps the shadow side round.
  col = col + base * (0.25f * Clamp01(0.5f * x + 0.6f * y) * (1 - z) * 1.6f);
  col = Lighten(col, spec * specular);
  return Solid(col);
}

Bitmap Ball(int kind) {
  Canvas canvas(kBallSize, kBallSize);
  const Vec2 c = {kBallSize / 2.0f, kBallSize / 2.0f};
  const float r = kBallSize / 2.0f - 0.2f;
  canvas.Draw(
      [&](Vec2 p) -> Paint {
        switch (kind) {
          case 1:
            return Sphere(p, c, r, Hex(214, 222, 240));
          case 2:
            return Sphere(p, c, r, Hex(110, 180, 255));
          case 3:
            return Sphere(p, c, r, Hex(255, 196, 60));
          default: {
            // The fire ball: a white-hot core, orange body, red rim.
            const float d = Length(p - c) / r;
            if (d > 1) return {};
            const float off = Length(p - (c + Vec2{-0.9f, -1.0f})) / r;
            Colour col = Ramp({{0.0f, Hex(255, 255, 220)},
                               {0.35f, Hex(255, 220, 90)},
                               {0.75f, Hex(255, 120, 20)},
                               {1.1f, Hex(200, 30, 10)}},
                              off);
            if (d > 0.82f) col = Mix(col, Hex(220, 40, 10), (d - 0.82f) / 0.18f);
            return Solid(col);
          }
        }
      },
      6);
  return canvas.ToKeyed(0, kNight);
}

// Chrome: a vertical profile of a polished cylinder.
Colour Chrome(float t) {
  return Ramp({{0.00f, Hex(120, 128, 150)},
               {0.10f, Hex(232, 238, 250)},
               {0.24f, Hex(255, 255, 255)},
               {0.42f, Hex(170, 178, 198)},
               {0.58f, Hex(92, 98, 122)},
               {0.80f, Hex(140, 150, 176)},
               {1.00f, Hex(64, 68, 92)}},
              t);
}

Bitmap Paddle(int size) {
  const int w = kPaddleWidths[size - 1];
  const float h = kPaddleHeight;
  const float cap = 13;  // width of the glowing end caps
  Canvas canvas(w, kPaddleHeight);
  canvas.Draw([&](Vec2 p) -> Paint {
    const float sd = SdBox(p, {w / 2.0f, h / 2}, {w / 2.0f - 0.3f, h / 2}, h / 2);
    if (sd > 0) return {};
    const float t = p.y / h;
    Colour col = Chrome(t);
    const bool inCap = p.x < cap || p.x > w - cap;
    if (inCap) col = Mix(col, Mix(Hex(40, 90, 240), Hex(150, 200, 255), 1 - t), 0.62f);
    // Grooves between the caps and the body.
    for (float gx : {cap, w - cap}) {
      const float d = p.x - gx;
      if (d > -0.8f && d < 0.4f) col = Darken(col, 0.65f);
      if (d >= 0.4f && d < 1.2f) col = Lighten(col, 0.25f);
    }
    // A small glowing emitter in the middle of the body.
    const float e = SdBox(p, {w / 2.0f, h * 0.52f}, {7.0f, 1.1f}, 1.1f);
    if (e < 0)
      col = Mix(Hex(120, 230, 255), kWhite, Clamp01(-e));
    else if (e < 1.5f)
      col = Mix(col, Hex(40, 150, 220), 0.5f * (1 - e / 1.5f));
    // Darken towards the rounded ends so they read as round.
    col = col * (0.55f + 0.45f * SmoothStep(0.0f, 2.6f, -sd));
    return Solid(col);
  });
  return canvas.ToKeyed(0, kNight);
}

// Symbols on the bonus capsules, as signed distances (negative inside) around the centre c.
float Heart(Vec2 p, Vec2 c, float s) {
  const float lobes = std::min(SdCircle(p, c + Vec2{-0.48f * s, -0.3f * s}, 0.52f * s),
                               SdCircle(p, c + Vec2{0.48f * s, -0.3f * s}, 0.52f * s));
  const float point = SdPolygon(p, {c + Vec2{-0.96f * s, -0.12f * s},
                                    c + Vec2{0.96f * s, -0.12f * s}, c + Vec2{0, 1.05f * s}});
  return std::min(lobes, point);
}

float Star(Vec2 p, Vec2 c, float outer, float inner) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back(c + Vec2{r * std::cos(a), r * std::sin(a)});
  }
  return SdPolygon(p, pts);
}

float Flame(Vec2 p, Vec2 c, float s) {
  const float body = SdCircle(p, c + Vec2{0, 0.25f * s}, 0.55f * s);
  const float tip = SdPolygon(p, {c + Vec2{-0.53f * s, 0.1f * s}, c + Vec2{0.1f * s, -1.0f * s},
                                  c + Vec2{0.53f * s, 0.1f * s}});
  return std::min(body, tip);
}

float Arrow(Vec2 p, Vec2 tip, float dir, float s) {
  // A triangle pointing along dir (+1 right, -1 left).
  return SdPolygon(p, {tip, tip + Vec2{-dir * s, -0.75f * s}, tip + Vec2{-dir * s, 0.75f * s}});
}

float Skull(Vec2 p, Vec2 c, bool* hole) {
  const float cranium = SdCircle(p, c + Vec2{0, -1.2f}, 4.6f);
  const float jaw = SdBox(p, c + Vec2{0, 3.0f}, {2.6f, 2.0f}, 0.8f);
  const float eyes = std::min(SdCircle(p, c + Vec2{-1.9f, -0.9f}, 1.35f),
                              SdCircle(p, c + Vec2{1.9f, -0.9f}, 1.35f));
  const float nose = SdPolygon(p, {c + Vec2{0, 1.0f}, c + Vec2{-0.7f, 2.2f}, c + Vec2{0.7f, 2.2f}});
  const float teeth = std::min(SdSegment(p, c + Vec2{-0.9f, 3.4f}, c + Vec2{-0.9f, 5.2f}),
                               SdSegment(p, c + Vec2{0.9f, 3.4f}, c + Vec2{0.9f, 5.2f})) -
                      0.35f;
  *hole = eyes < 0 || nose < 0 || teeth < 0;
  return std::min(cranium, jaw);
}

struct BonusLook {
  Colour body;
  std::string letter;  // a letter, or empty for a drawn symbol
};

BonusLook LookOf(int kind) {
  switch (kind) {
    case 1:
      return {Hex(150, 16, 30), ""};  // death: skull
    case 2:
      return {Hex(220, 70, 30), ""};  // narrower: arrows inwards
    case 3:
      return {Hex(26, 170, 80), ""};  // wider: arrows outwards
    case 4:
      return {Hex(40, 120, 230), "S"};  // slow
    case 5:
      return {Hex(26, 170, 80), ""};  // extra life: heart
    case 6:
      return {Hex(240, 110, 20), ""};  // fire ball: flame
    case 7:
      return {Hex(96, 104, 136), ""};  // golden ball
    case 8:
      return {Hex(200, 30, 40), "F"};  // fast
    case 9:
      return {Hex(96, 104, 136), ""};  // blue ball
    case 10:
      return {Hex(30, 150, 200), ""};  // extra ball: two balls
    case 11:
      return {Hex(120, 50, 200), "L"};  // laser
    default:
      return {Hex(230, 170, 30), ""};  // clear all: star
  }
}

Bitmap Bonus(int kind) {
  const float w = kBonusWidth, h = kBonusHeight;
  const Vec2 c = {w / 2, h / 2};
  const BonusLook look = LookOf(kind);
  const Lettering letter =
      Lettering::Centred(look.letter, {.CapHeight = 10, .Stroke = 2.6f, .Tracking = 0}, c);
  Canvas canvas(kBonusWidth, kBonusHeight);
  canvas.Draw(
      [&](Vec2 p) -> Paint {
        const float sd = SdBox(p, c, {w / 2 - 0.3f, h / 2 - 0.3f}, h / 2 - 0.3f);
        if (sd > 0) return {};
        const float t = p.y / h;
        // A glossy capsule: bright upper band, deep lower half, dark rim.
        Colour col = Mix(Lighten(look.body, 0.25f), Darken(look.body, 0.45f), t);
        if (t > 0.12f && t < 0.45f) col = Lighten(col, 0.32f * (1 - (t - 0.12f) / 0.33f) + 0.06f);
        col = col * (0.6f + 0.4f * SmoothStep(0.0f, 3.0f, -sd));
        if (-sd < 1.0f) col = Hex(10, 8, 28);
        Paint out = Solid(col);

        // The symbol: white, with a dark outline so it reads on any body colour.
        float sym = 1e9f;
        bool hole = false;
        Colour ink = kWhite;
        switch (kind) {
          case 1:
            sym = Skull(p, c + Vec2{0, -0.2f}, &hole);
            break;
          case 2:
            // Two arrows pressing on a bar: the paddle shrinks.
            sym = std::min(Arrow(p, c + Vec2{-2.6f, 0}, 1, 5.5f),
                           Arrow(p, c + Vec2{2.6f, 0}, -1, 5.5f));
            sym = std::min(sym, SdBox(p, c, {0.8f, 5.0f}, 0.4f));
            break;
          case 3:
            sym = std::min(Arrow(p, c + Vec2{-9.5f, 0}, -1, 6), Arrow(p, c + Vec2{9.5f, 0}, 1, 6));
            sym = std::min(sym, SdBox(p, c, {5.0f, 1.1f}, 0.5f));
            break;
          case 5:
            sym = Heart(p, c + Vec2{0, 0.2f}, 5.2f);
            ink = Hex(255, 70, 100);
            break;
          case 6:
            sym = Flame(p, c + Vec2{0, 1.2f}, 6.4f);
            ink = Flame(p, c + Vec2{0, 2.6f}, 3.6f) < 0 ? Hex(255, 120, 30) : Hex(255, 236, 120);
            break;
          case 7:
          case 9:
          case 10: {
            const Colour ballCol = kind == 7   ? Hex(255, 196, 60)
                                   : kind == 9 ? Hex(110, 180, 255)
                                               : Hex(214, 222, 240);
            const std::vector<Vec2> balls =
                kind == 10 ? std::vector<Vec2>{c + Vec2{-7.0f, 0}, c + Vec2{7.0f, 0}}
                           : std::vector<Vec2>{c};
            const float radius = kind == 10 ? 4.4f : 5.0f;
            for (const Vec2& b : balls) {
              const float d = SdCircle(p, b, radius);
              if (d < 0)
                out = Sphere(p, b, radius, ballCol);
              else if (d < 1.0f)
                out = Solid(Hex(10, 8, 28));
            }
            if (kind == 10) {
              // "+1 ball": a plus between two balls.
              const float plus =
                  std::min(SdBox(p, c, {2.4f, 0.8f}, 0.3f), SdBox(p, c, {0.8f, 2.4f}, 0.3f));
              if (plus < 0)
                out = Solid(kWhite);
              else if (plus < 1.0f)
                out = Solid(Hex(10, 8, 28));
            }
            return out;
          }
          case 12:
            sym = Star(p, c + Vec2{0, 0.5f}, 6.8f, 2.9f);
            ink = Hex(255, 255, 235);
            break;
          default: {
            const Lettering::Nearest n = letter.Near(p);
            sym = n.Distance - letter.HalfStroke();
            break;
          }
        }
        if (sym < 0 && !hole) return Solid(ink);
        if (sym < 0 && hole) return Solid(Hex(10, 8, 28));
        if (sym < 1.1f) return Solid(Hex(10, 8, 28));
        return out;
      },
      5);
  return canvas.ToKeyed(0, kNight);
}

// The laser gun rides on a paddle end: a steel housing with its barrel towards the left, where both
// shots leave it (the game fires them 0 and 5 pixels right of the gun's left edge).
Bitmap LaserGun() {
  constexpr int w = 20, h = 14;
  Canvas canvas(w, h);
  canvas.Draw(
      [&](Vec2 p) -> Paint {
        const float housing = SdBox(p, {10, 9.5f}, {9.6f, 4.3f}, 2.5f);
        const float barrel = SdBox(p, {7.5f, 3.6f}, {4.2f, 3.6f}, 1.0f);
        const float muzzle = SdBox(p, {7.5f, 1.2f}, {4.8f, 1.2f}, 0.5f);
        const float sd = std::min(std::min(housing, barrel), muzzle);
        if (sd > 0) return {};
        Colour col;
        if (housing < 0) {
          col = Chrome((p.y - 5.2f) / 8.6f);
          const float lamp = SdCircle(p, {15.5f, 9.0f}, 1.8f);
          if (lamp < 0) col = Mix(Hex(255, 80, 80), kWhite, Clamp01(-lamp - 0.8f));
        } else {
          // The barrel is a cylinder standing up: shade across x.
          col = Chrome(Clamp01((p.x - 3.0f) / 9.0f) * 0.9f + 0.05f);
          if (muzzle < 0) col = Darken(col, 0.25f);
          if (SdBox(p, {7.5f, 0.6f}, {2.6f, 0.6f}, 0.3f) < 0) col = Hex(255, 120, 120);
        }
        if (-sd < 0.8f) col = Hex(12, 12, 30);
        return Solid(col);
      },
      5);
  return canvas.ToKeyed(0, kNight);
}

// The shot: a bright bolt with a glowing head, fading towards its tail.
Bitmap LaserShot() {
  constexpr int w = 8, h = 16;
  Canvas canvas(w, h);
  canvas.Draw(
      [&](Vec2 p) -> Paint {
        const float d = SdSegment(p, {4, 3}, {4, 13});
        const float fade = 1 - 0.55f * Clamp01((p.y - 3) / 12);
        if (d < 1.1f) return Solid(Mix(Hex(255, 255, 255), Hex(255, 120, 140), Clamp01(d)) * fade);
        const float glow = std::exp(-(d - 1.1f) * 1.3f) * fade;
        if (glow < 0.3f) return {};
        return Solid(Hex(255, 40, 90) * glow);
      },
      5);
  return canvas.ToKeyed(0, kNight);
}

Bitmap Digit(int digit) {
  const Lettering text =
      Lettering::Centred(std::to_string(digit), {.CapHeight = 19, .Stroke = 4.0f, .Tracking = 0},
                         {kDigitWidth / 2.0f, kDigitHeight / 2.0f});
  Canvas canvas(kDigitWidth, kDigitHeight);
  canvas.Draw(
      [&](Vec2 p) -> Paint {
        const TubeShade tube = ShadeTube(text, p);
        if (tube.Coverage > 0) {
          const float t = Clamp01((p.y - 2.5f) / 19.0f);
          Colour col = Ramp({{0, Hex(255, 250, 220)}, {0.45f, kGold}, {1, Hex(230, 120, 20)}}, t);
          col = col * (0.55f + 0.6f * Clamp01(tube.Light + 0.3f));
          col = Lighten(col, std::pow(Clamp01(tube.Light), 6.0f) * 0.8f);
          return Solid(col);
        }
        if (text.Sd(p) < 1.3f) return Solid(Hex(14, 10, 40));
        return {};
      },
      5);
  return canvas.ToKeyed(0, kNight);
}

}  // namespace

Bitmap DrawBall(int kind) {
  if (kind < 1 || kind > 4) throw std::out_of_range("no ball of kind " + std::to_string(kind));
  return Ball(kind);
}

Bitmap DrawPaddle(int size) {
  if (size < 1 || size > 5) throw std::out_of_range("no paddle of size " + std::to_string(size));
  return Paddle(size);
}

Bitmap DrawBonus(int kind) {
  if (kind >= 1 && kind <= 12) return Bonus(kind);
  if (kind == 13) return LaserGun();
  if (kind == 14) return LaserShot();
  throw std::out_of_range("no bonus of kind " + std::to_string(kind));
}

Bitmap DrawDigit(int digit) {
  if (digit < 0 || digit > 9) throw std::out_of_range("no digit " + std::to_string(digit));
  return Digit(digit);
}

}  // namespace tessaril::assetgen
