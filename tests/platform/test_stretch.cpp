// The partial stretch (pixman's bilinear filter) against SDL's own linear stretch of the whole
// picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "game/drawing/Stretch.h"
#include "game/platform/SdlHandles.h"
#include "game/platform/SurfaceView.h"

namespace tessaril {
namespace {

sdl::SurfacePtr Noise(int w, int h, std::uint32_t seed) {
  sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  std::uint32_t x = seed;
  for (int y = 0; y < h; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int i = 0; i < w; ++i) {
      x = x * 1664525u + 1013904223u;
      row[i] = x;
    }
  }
  return s;
}

std::uint32_t At(const SDL_Surface& s, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                y * s.pitch)[x];
}

struct StretchCase {
  int srcW, srcH, dstW, dstH;
  SDL_Rect to;
};

class StretchTest : public ::testing::TestWithParam<StretchCase> {};

// Every pixel of parts stretched one by one equals SDL's stretch of the whole, and nothing
// outside the parts is written.
TEST_P(StretchTest, PartsMatchSdlsWholeStretch) {
  const StretchCase& c = GetParam();
  sdl::SurfacePtr src = Noise(c.srcW, c.srcH, 7);
  sdl::SurfacePtr whole = Noise(c.dstW, c.dstH, 1);
  sdl::SurfacePtr parts = Noise(c.dstW, c.dstH, 1);
  SDL_Rect to = c.to;
  ASSERT_EQ(SDL_SoftStretchLinear(src.get(), nullptr, whole.get(), &to), 0) << SDL_GetError();
  const SDL_Rect pieces[] = {{0, 0, c.dstW / 3, c.dstH / 2},
                             {c.dstW / 3, 0, c.dstW - c.dstW / 3, c.dstH / 2},
                             {0, c.dstH / 2, c.dstW, c.dstH - c.dstH / 2}};
  for (const SDL_Rect& piece : pieces)
    ASSERT_TRUE(StretchLinearPart(ViewOf(*src), ViewOf(*parts), FromSdl(c.to), FromSdl(piece)));
  for (int y = 0; y < c.dstH; ++y)
    for (int x = 0; x < c.dstW; ++x) ASSERT_EQ(At(*parts, x, y), At(*whole, x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, StretchTest,
    ::testing::Values(StretchCase{800, 600, 1024, 768, {0, 0, 1024, 768}},      // full screen 4:3
                      StretchCase{800, 600, 1920, 1080, {240, 0, 1440, 1080}},  // with side bars
                      StretchCase{800, 600, 640, 480, {0, 0, 640, 480}},        // smaller
                      StretchCase{800, 600, 800, 600, {0, 0, 800, 600}},        // one to one
                      StretchCase{800, 600, 1366, 768, {171, 0, 1024, 768}},    // odd bars
                      StretchCase{800, 600, 1400, 1050, {0, 0, 1400, 1050}},    // an odd step
                      StretchCase{89, 25, 300, 100, {17, 3, 113, 31}}));        // the pause panel

// One Stretcher kept across pictures, as the present keeps its own, describes a picture anew
// whenever its pixels, size or stride change: a window resized, a surface replaced, another
// source. Each stretch equals SDL's of the whole.
TEST(Stretcher, FollowsThePicturesItIsGiven) {
  Stretcher stretcher;
  sdl::SurfacePtr sources[] = {Noise(800, 600, 7), Noise(800, 600, 8), Noise(89, 25, 9)};
  struct Step {
    int source, w, h;
    SDL_Rect to;
  };
  const Step steps[] = {{0, 1024, 768, {0, 0, 1024, 768}},
                        {1, 1024, 768, {0, 0, 1024, 768}},      // another source, same size
                        {1, 1920, 1080, {240, 0, 1440, 1080}},  // the window resized
                        {2, 300, 100, {17, 3, 113, 31}},        // the panel's size
                        {0, 1024, 768, {0, 0, 1024, 768}}};
  for (const Step& step : steps) {
    sdl::SurfacePtr whole = Noise(step.w, step.h, 1), out = Noise(step.w, step.h, 1);
    SDL_Rect to = step.to;
    ASSERT_EQ(SDL_SoftStretchLinear(sources[step.source].get(), nullptr, whole.get(), &to), 0);
    ASSERT_TRUE(stretcher.Stretch(ViewOf(*sources[step.source]), ViewOf(*out), FromSdl(step.to),
                                  FromSdl(step.to), /*nearest=*/false));
    for (int y = 0; y < step.h; ++y)
      for (int x = 0; x < step.w; ++x)
        ASSERT_EQ(At(*out, x, y), At(*whole, x, y))
            << step.w << "x" << step.h << " " << x << "," << y;
  }
}

// A changed source rectangle reaches only the stretched pixels StretchedBounds names.
TEST(StretchedBounds, CoverEveryOutputPixelTheChangeReaches) {
  const PixelRect to{0, 0, 1024, 768};
  sdl::SurfacePtr before = Noise(800, 600, 3);
  sdl::SurfacePtr after = Noise(800, 600, 3);
  const SDL_Rect changed{300, 200, 37, 21};
  SDL_FillRect(after.get(), &changed, 0x12345678);
  sdl::SurfacePtr a = Noise(1024, 768, 1), b = Noise(1024, 768, 1);
  ASSERT_TRUE(StretchLinearPart(ViewOf(*before), ViewOf(*a), to, to));
  ASSERT_TRUE(StretchLinearPart(ViewOf(*after), ViewOf(*b), to, to));
  const PixelRect bounds = StretchedBounds(800, 600, to, FromSdl(changed));
  int differing = 0;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      if (At(*a, x, y) == At(*b, x, y)) continue;
      ++differing;
      ASSERT_TRUE(Contains(bounds, PixelPoint{x, y})) << x << "," << y;
    }
  EXPECT_GT(differing, 37 * 21);
  // And not much more than that: the change scaled up, a pixel or two around.
  EXPECT_LE(bounds.w, 37 * 1024 / 800 + 4);
  EXPECT_LE(bounds.h, 21 * 768 / 600 + 4);
}

}  // namespace
}  // namespace tessaril
