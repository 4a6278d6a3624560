// The player's display options: the three scalings (where the playfield goes, how it is
// stretched, where the mouse lands on it), F11, and the window's placement kept between runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/drawing/Letterbox.h"
#include "game/drawing/Stretch.h"
#include "game/platform/SdlDisplay.h"
#include "game/platform/SdlEvents.h"
#include "game/platform/SdlPresenter.h"
#include "game/platform/SurfaceView.h"
#include "tests/platform/Headless.h"

namespace tessaril {
namespace {

using formats::Scaling;

sdl::SurfacePtr Noise(int w, int h, std::uint32_t seed) {
  sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      ViewOf(*s).Row(y)[x] = 0xFF000000u | ((seed = seed * 1664525u + 1013904223u) >> 8);
  return s;
}

std::uint32_t At(SDL_Surface& s, int x, int y) { return ViewOf(s).Row(y)[x]; }

struct PlaceCase {
  int outW, outH;
  PixelRect expected;
};

TEST(WholeMultiples, TheLargestWholeMultipleThatFitsCentredWithABorder) {
  const PlaceCase cases[] = {
      {800, 600, {0, 0, 800, 600}},          // 1x, no border
      {1920, 1080, {560, 240, 800, 600}},    // 1x: 1600 x 1200 is taller than 1080
      {2560, 1440, {480, 120, 1600, 1200}},  // 2x
      {3840, 2160, {720, 180, 2400, 1800}},  // 3x
      {1600, 1199, {400, 299, 800, 600}},    // a pixel short of 2x
      {640, 480, {0, 0, 640, 480}},          // smaller than 1x: fitted as sharp does
      {1024, 500, {179, 0, 666, 500}},       // only too low for 1x: fitted too
  };
  for (const PlaceCase& c : cases) {
    EXPECT_EQ(PlacePlayfield(Scaling::Whole, c.outW, c.outH), c.expected)
        << c.outW << "x" << c.outH;
    // Smooth and sharp fill the output as far as the shape allows, whatever the size.
    EXPECT_EQ(PlacePlayfield(Scaling::Sharp, c.outW, c.outH), FitPlayfield(c.outW, c.outH));
  }
}

TEST(NearestStretch, AtAWholeMultipleEachPixelBecomesASquareOfItself) {
  sdl::SurfacePtr src = Noise(800, 600, 9);
  sdl::SurfacePtr out = Noise(2560, 1440, 1);
  const PixelRect to = PlacePlayfield(Scaling::Whole, 2560, 1440);
  ASSERT_TRUE(StretchNearestPart(ViewOf(*src), ViewOf(*out), to, to));
  for (int y = 0; y < to.h; ++y)
    for (int x = 0; x < to.w; ++x)
      ASSERT_EQ(At(*out, to.x + x, to.y + y), At(*src, x / 2, y / 2)) << x << "," << y;
}

struct PartCase {
  int dstW, dstH;
  PixelRect to;
  PixelRect changed;  // of the 800 x 600 source
};

// The presenter brings the window up to date with only the stretched bounds of what changed:
// those must hold every output pixel the change reaches, at any size, or stale pixels stay.
TEST(NearestStretch, AChangeRedrawnInItsBoundsEqualsTheWholeRedrawn) {
  const PartCase cases[] = {
      {1024, 768, {0, 0, 1024, 768}, {300, 200, 37, 21}},
      {1920, 1080, {240, 0, 1440, 1080}, {0, 0, 5, 3}},
      {1366, 768, {171, 0, 1024, 768}, {795, 597, 5, 3}},
      {1400, 1050, {0, 0, 1400, 1050}, {401, 299, 1, 1}},
      {640, 480, {0, 0, 640, 480}, {123, 456, 9, 7}},  // smaller than the source
      {2560, 1440, {480, 120, 1600, 1200}, {10, 20, 30, 40}},
  };
  for (const PartCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dstW << "x" << c.dstH);
    sdl::SurfacePtr before = Noise(800, 600, 3), after = Noise(800, 600, 3);
    const SDL_Rect changed = ToSdl(c.changed);
    SDL_FillRect(after.get(), &changed, 0xFF123456);
    sdl::SurfacePtr whole = Noise(c.dstW, c.dstH, 1), parts = Noise(c.dstW, c.dstH, 1);
    ASSERT_TRUE(StretchNearestPart(ViewOf(*after), ViewOf(*whole), c.to, c.to));
    ASSERT_TRUE(StretchNearestPart(ViewOf(*before), ViewOf(*parts), c.to, c.to));
    const PixelRect bounds = NearestStretchedBounds(800, 600, c.to, c.changed);
    ASSERT_FALSE(bounds.Empty());
    ASSERT_TRUE(StretchNearestPart(ViewOf(*after), ViewOf(*parts), c.to, bounds));
    for (int y = 0; y < c.dstH; ++y)
      for (int x = 0; x < c.dstW; ++x)
        ASSERT_EQ(At(*parts, x, y), At(*whole, x, y))
            << x << "," << y << " bounds " << bounds.x << "," << bounds.y << " " << bounds.w << "x"
            << bounds.h;
  }
}

// The presenter in each scaling: a frame presented in part after a change equals the same frame
// presented whole, and sharp and whole multiples show no filtered pixel.
TEST(Presenter, EveryScalingPresentsAChangeInPartAsItWouldWhole) {
  for (const Scaling scaling : {Scaling::Smooth, Scaling::Sharp, Scaling::Whole}) {
    SCOPED_TRACE(static_cast<int>(scaling));
    sdl::SurfacePtr back = Noise(800, 600, 5);
    sdl::SurfacePtr window = Noise(1700, 1300, 2), fresh = Noise(1700, 1300, 2);
    FontLibrary fonts;
    SdlPresenter presenter(fonts), whole(fonts);
    presenter.SetScaling(scaling);
    whole.SetScaling(scaling);
    std::vector<PixelRect> changed;
    presenter.Draw(*window, *back, changed, false, true);
    const SDL_Rect spot{397, 211, 13, 8};
    SDL_FillRect(back.get(), &spot, 0xFFABCDEF);
    changed.push_back(FromSdl(spot));
    const auto& parts = presenter.Draw(*window, *back, changed, false, true);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_LT(parts[0].w, 100);  // only the change was stretched
    whole.Draw(*fresh, *back, changed, false, false);
    for (int y = 0; y < 1300; ++y)
      for (int x = 0; x < 1700; ++x)
        ASSERT_EQ(At(*window, x, y), At(*fresh, x, y)) << x << "," << y;
    const PixelRect fit = PlacePlayfield(scaling, 1700, 1300);
    if (scaling == Scaling::Whole) {
      EXPECT_EQ(fit, (PixelRect{50, 50, 1600, 1200}));
      EXPECT_EQ(At(*fresh, 49, 700) & 0xFFFFFF, 0u);  // the border is black
      EXPECT_EQ(At(*fresh, 50 + 2 * 401, 50 + 2 * 213), 0xFFABCDEF);
      EXPECT_EQ(At(*fresh, 50 + 2 * 100 + 1, 50 + 2 * 100 + 1), At(*back, 100, 100));
    }
  }
}

class DisplayOptionsTest : public ::testing::Test {
 protected:
  void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
  std::vector<InputEvent> Deliver(SDL_Event e) {
    SDL_PushEvent(&e);
    std::vector<InputEvent> out;
    InputEvent event;
    while (events.PollEvent(event)) out.push_back(event);
    return out;
  }
  SDL_Rect WindowRect() {
    SDL_Rect r{};
    SDL_GetWindowPosition(display.Window(), &r.x, &r.y);
    SDL_GetWindowSize(display.Window(), &r.w, &r.h);
    return r;
  }

  FontLibrary fonts;
  SdlDisplay display{fonts};
  SdlControllers controllers;
  SdlEvents events{display, test::MusicEvent(), controllers};
};

struct MouseCase {
  Scaling scaling;
  int windowW, windowH;
  int x, y;    // window pixels
  int px, py;  // playfield pixels
};

TEST_F(DisplayOptionsTest, TheMouseLandsOnThePlayfieldWhereItIsShown) {
  ASSERT_TRUE(display.InitializeDisplay(false));
  const MouseCase cases[] = {
      {Scaling::Sharp, 1920, 1080, 240, 0, 0, 0},  // the fit, with bars at the sides
      {Scaling::Sharp, 1920, 1080, 1679, 1079, 799, 599},
      {Scaling::Sharp, 1920, 1080, 960, 540, 400, 300},
      {Scaling::Whole, 1920, 1080, 560, 240, 0, 0},  // 1x, a border all round
      {Scaling::Whole, 1920, 1080, 1359, 839, 799, 599},
      {Scaling::Whole, 1920, 1080, 100, 100, 0, 0},  // the border maps onto the edge
      {Scaling::Whole, 1920, 1080, 1900, 1000, 799, 599},
      {Scaling::Whole, 2560, 1440, 481, 121, 0, 0},  // 2x: two window pixels a playfield pixel
      {Scaling::Whole, 2560, 1440, 482, 122, 1, 1},
      {Scaling::Whole, 2560, 1440, 1280, 720, 400, 300},
      {Scaling::Whole, 640, 480, 320, 240, 400, 300},  // too small for 1x: fitted
  };
  for (const MouseCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.scaling) << " " << c.windowW << "x"
                                      << c.windowH << " at " << c.x << "," << c.y);
    display.SetScaling(c.scaling);
    SDL_SetWindowSize(display.Window(), c.windowW, c.windowH);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = display.WindowId();
    e.motion.x = c.x;
    e.motion.y = c.y;
    const std::vector<InputEvent> got = Deliver(e);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].X, c.px);
    EXPECT_EQ(got[0].Y, c.py);
  }
}

TEST_F(DisplayOptionsTest, F11IsTheDisplayKey) {
  ASSERT_TRUE(display.InitializeDisplay(false));
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = display.WindowId();
  e.key.keysym.sym = SDLK_F11;
  const std::vector<InputEvent> got = Deliver(e);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Key, kKeyF11);
}

TEST_F(DisplayOptionsTest, TheWindowOpensWhereThePlayerLeftIt) {
  display.SetWindowPlacement(formats::WindowPlacement{30, 40, 640, 480});
  ASSERT_TRUE(display.InitializeDisplay(false));
  const SDL_Rect at = WindowRect();
  EXPECT_EQ(at.x, 30);
  EXPECT_EQ(at.y, 40);
  EXPECT_EQ(at.w, 640);
  EXPECT_EQ(at.h, 480);
  EXPECT_FALSE(display.MovedWindowPlacement()) << "not moved: nothing to keep";
  SDL_SetWindowPosition(display.Window(), 50, 60);
  SDL_SetWindowSize(display.Window(), 900, 700);
  EXPECT_EQ(display.MovedWindowPlacement(), (formats::WindowPlacement{50, 60, 900, 700}));
  // Full screen at the end keeps the window it goes back to.
  display.FinalizeDisplay();
  ASSERT_TRUE(display.InitializeDisplay(true));
  EXPECT_EQ(display.MovedWindowPlacement(), (formats::WindowPlacement{50, 60, 900, 700}));
}

TEST_F(DisplayOptionsTest, FullScreenAtTheStartGoesBackToTheKeptWindow) {
  display.SetWindowPlacement(formats::WindowPlacement{70, 80, 400, 300});
  ASSERT_TRUE(display.InitializeDisplay(true));
  EXPECT_FALSE(display.MovedWindowPlacement());
  display.FinalizeDisplay();
  ASSERT_TRUE(display.InitializeDisplay(false));
  const SDL_Rect at = WindowRect();
  EXPECT_EQ(at.x, 70);
  EXPECT_EQ(at.y, 80);
  EXPECT_EQ(at.w, 400);
  EXPECT_EQ(at.h, 300);
}

TEST(WindowPlacement, OffEveryScreenOrAbsurdIsNotUsed) {
  const std::vector<PixelRect> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    PixelRect window;
    bool usable;
  };
  const Case cases[] = {
      {{100, 100, 800, 600}, true},       {{2000, 500, 800, 600}, true},  // on the second screen
      {{-700, -500, 800, 600}, true},      // 100 x 100 of it still on the first
      {{-750, 100, 800, 600}, false},      // 50 pixels of it: too little to take hold of
      {{3300, 100, 800, 600}, false},      // right of both screens
      {{100, 1100, 800, 600}, false},      // below the first (the second is not that tall)
      {{100, 100, 10, 10}, false},         // smaller than the window may be made
      {{100, 100, 800, 100000}, false},    // larger than any window
      {{2147483000, 0, 800, 600}, false},  // far off, without overflowing
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlacementUsable(c.window, screens), c.usable)
        << c.window.x << "," << c.window.y << " " << c.window.w << "x" << c.window.h;
}

TEST_F(DisplayOptionsTest, AKeptPlacementOffTheScreenOpensTheCentredWindow) {
  SDL_Rect screen{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
  display.SetWindowPlacement(formats::WindowPlacement{screen.w + 500, 40, 640, 480});
  ASSERT_TRUE(display.InitializeDisplay(false));
  const SDL_Rect at = WindowRect();
  EXPECT_EQ(at.w, 800);
  EXPECT_EQ(at.h, 600);
  EXPECT_EQ(at.x, screen.x + (screen.w - 800) / 2);
  EXPECT_EQ(at.y, screen.y + (screen.h - 600) / 2);
}

}  // namespace
}  // namespace tessaril
