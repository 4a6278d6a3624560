// The display's drawing operations, read back from the 800 x 600 back buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "game/drawing/Letterbox.h"
#include "game/drawing/TextLayout.h"
#include "game/platform/SdlDisplay.h"
#include "game/platform/SdlPresenter.h"
#include "game/platform/SurfaceView.h"
#include "tests/platform/Headless.h"

namespace tessaril {
namespace {

using test::MakeItem;

// Five colours that differ from one another, so a pixel read back tells which part of a drawing
// reached it. kGrey is the usual background: no test picture here contains it, so a grey pixel
// means nothing was drawn there.
constexpr std::uint32_t kRed = Rgb(255, 0, 0), kGreen = Rgb(0, 255, 0), kBlue = Rgb(0, 0, 255),
                        kWhite = Rgb(255, 255, 255), kGrey = Rgb(50, 60, 70);

// Sets up a windowed display painted grey for every test and gives the tests one way to see what
// their drawing did: Back() reads the whole back buffer into a Bitmap.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test's body, so no test draws on a display
    // that did not open.
    ASSERT_TRUE(display.InitializeDisplay(false)) << SDL_GetError();
    display.FillSurface(kGrey);
  }
  // Reads the buffer anew at each call. Tests that look at many pixels keep one result, and those
  // that draw again must read again.
  Bitmap Back() { return display.ReadBackBuffer(); }

  // Must stay declared before display: members are constructed in declaration order and destroyed
  // in reverse, and display is constructed from fonts.
  FontLibrary fonts;
  SdlDisplay display{fonts};
};

TEST_F(DisplayTest, FillSurfaceCoversTheWholePlayfield) {
  display.FillSurface(Rgb(10, 20, 30));
  const Bitmap back = Back();
  ASSERT_EQ(back.Width, 800);
  ASSERT_EQ(back.Height, 600);
  // ASSERT stops at the first wrong pixel; EXPECT could print up to 480,000 failures.
  for (std::uint32_t p : back.Pixels) ASSERT_EQ(p, Rgb(10, 20, 30));
}

TEST_F(DisplayTest, DrawImageLeavesOutTheKeyColourOnlyWhenTransparent) {
  const std::uint32_t key = Rgb(1, 1, 1);
  Bitmap picture(3, 2, kRed);
  // The key sits at two opposite corners, (0, 0) and (2, 1), which land on (10, 20) and (12, 21).
  // A picture drawn mirrored or a pixel off would put red there instead.
  picture.At(0, 0) = key;
  picture.At(2, 1) = key;
  for (bool transparent : {true, false}) {
    SCOPED_TRACE(transparent);
    // Without the refill the second pass would find the first pass's red still in place and could
    // pass without drawing.
    display.FillSurface(kGrey);
    const PictureItem item = MakeItem(picture, transparent, key);
    display.DrawImage(item, 10, 20, 0);
    const Bitmap back = Back();
    EXPECT_EQ(back.At(10, 20), transparent ? kGrey : key);
    EXPECT_EQ(back.At(12, 21), transparent ? kGrey : key);
    EXPECT_EQ(back.At(11, 20), kRed);
    EXPECT_EQ(back.At(10, 21), kRed);
    EXPECT_EQ(back.At(13, 20), kGrey);  // nothing beyond the picture
    EXPECT_EQ(back.At(9, 20), kGrey);
  }
}

TEST_F(DisplayTest, ReplacedPictureIsDrawnAnew) {
  PictureItem item = MakeItem(Bitmap(2, 2, kRed), false);
  display.DrawImage(item, 0, 0, 0);
  // The same item object changes its picture between two draws. A display that went on using
  // something made from the first picture would leave red here.
  item.SetPicture(Bitmap(2, 2, kBlue));
  display.DrawImage(item, 0, 0, 0);
  EXPECT_EQ(Back().At(1, 1), kBlue);
}

struct AddCase {
  int alpha;
  std::uint32_t expected;  // over a background of (100, 100, 100)
};

TEST_F(DisplayTest, DrawImageAddAddsWeightedByAlphaAndSaturates) {
  const PictureItem spark = MakeItem(Bitmap(2, 2, Rgb(200, 50, 0)), false);
  // Alpha 0 and below add nothing. At 255 the whole colour is added and each channel stops at 255:
  // 100 + 200 = 300 gives 255, 100 + 50 gives 150, 100 + 0 stays 100. 381 and 512 must give the
  // same as 255, so larger values neither wrap round nor add more.
  const AddCase cases[] = {
      {0, Rgb(100, 100, 100)},   {-7, Rgb(100, 100, 100)},  {255, Rgb(255, 150, 100)},
      {512, Rgb(255, 150, 100)}, {381, Rgb(255, 150, 100)},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.alpha);
    // The drawing adds to what is already there, so each case needs the plain background back.
    display.FillSurface(Rgb(100, 100, 100));
    display.DrawImageAdd(spark, Rect{40, 50, 4, 4}, 0, c.alpha);
    const Bitmap back = Back();
    // Stretched from 2 x 2 into the 4 x 4 rectangle, and nothing outside it.
    for (int y = 50; y < 54; ++y)
      for (int x = 40; x < 44; ++x) ASSERT_EQ(back.At(x, y), c.expected) << x << "," << y;
    EXPECT_EQ(back.At(44, 50), Rgb(100, 100, 100));
    EXPECT_EQ(back.At(40, 54), Rgb(100, 100, 100));
  }
}

TEST_F(DisplayTest, DrawImageAddWithHalfAlphaAddsAboutHalf) {
  display.FillSurface(Rgb(100, 100, 100));
  display.DrawImageAdd(MakeItem(Bitmap(1, 1, Rgb(200, 50, 0)), false), Rect{0, 0, 1, 1}, 0, 128);
  const std::uint32_t p = Back().At(0, 0);
  // 200 * 128 / 255 is 100 in whole numbers, so red should be near 200; 50 * 128 / 255 is 25, so
  // green should be near 125. The tolerance of 2 leaves room for rounding in the blend.
  EXPECT_NEAR(static_cast<int>(p >> 16 & 255), 100 + 200 * 128 / 255, 2);
  EXPECT_NEAR(static_cast<int>(p >> 8 & 255), 100 + 50 * 128 / 255, 2);
  // Blue has nothing to add, so no rounding is involved and the match is exact.
  EXPECT_EQ(p & 255, 100u);
}

TEST_F(DisplayTest, DrawImageAddSkipsTheKeyColourOfATransparentItem) {
  Bitmap picture(2, 1, kRed);
  picture.At(1, 0) = 0;
  display.FillSurface(Rgb(10, 10, 10));
  display.DrawImageAdd(MakeItem(picture, true, 0), Rect{0, 0, 2, 1}, 0, 255);
  const Bitmap back = Back();
  // 10 + 255 is held at 255 in red, while green and blue get 0 added and stay at 10.
  EXPECT_EQ(back.At(0, 0), Rgb(255, 10, 10));
  EXPECT_EQ(back.At(1, 0), Rgb(10, 10, 10));
}

// Four quadrants of distinct colours: red top-left, green top-right, blue bottom-left, white
// bottom-right.
Bitmap Quadrants() {
  Bitmap b(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      b.At(x, y) = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
  return b;
}

TEST_F(DisplayTest, DrawImageRotateQuarterTurnIsClockwiseAboutTheCentre) {
  // Scaled to 40 x 40, its centre put at (100, 100), turned by 64 units (a quarter turn).
  const PictureItem quadrants = MakeItem(Quadrants(), false);
  // A full turn is 256 units, so 64 is 90 degrees. The picture covers 80 to 119 both ways and each
  // quadrant is 20 pixels wide, so the points 10 pixels from the centre lie in the middle of a
  // quadrant, away from edges where rounding could matter.
  display.DrawImageRotate(quadrants, 100, 100, 40, 40, 0, 0.5, 0.5, 64);
  const Bitmap back = Back();
  EXPECT_EQ(back.At(90, 90), kBlue);  // the left column came up to the top
  EXPECT_EQ(back.At(110, 90), kRed);
  EXPECT_EQ(back.At(110, 110), kGreen);
  EXPECT_EQ(back.At(90, 110), kWhite);
  EXPECT_EQ(back.At(78, 100), kGrey);
  EXPECT_EQ(back.At(121, 100), kGrey);
}

TEST_F(DisplayTest, DrawImageRotatePlacesTheCentrePointAtXY) {
  // Centre point (0.25 * 40, 0.5 * 20) of the scaled picture at (200, 300), not turned.
  const PictureItem quadrants = MakeItem(Quadrants(), false);
  display.DrawImageRotate(quadrants, 200, 300, 40, 20, 0, 0.25, 0.5, 0);
  // The centre point is (10, 10) within the scaled picture, so its top left corner belongs at (200
  // - 10, 300 - 10) = (190, 290). The bounds cover the whole picture because none of the quadrants
  // is grey.
  const SDL_Rect drawn = test::BoundsOfNot(Back(), kGrey);
  EXPECT_EQ(drawn.x, 190);
  EXPECT_EQ(drawn.y, 290);
  EXPECT_EQ(drawn.w, 40);
  EXPECT_EQ(drawn.h, 20);
}

TEST_F(DisplayTest, DrawImageWaveShiftsEachRowAndTakesOneSourceRowPerRow) {
  const std::uint32_t rows[] = {kRed, kGreen, kBlue, kWhite};
  Bitmap picture(10, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 10; ++x) picture.At(x, y) = rows[y];
  // With these values the eight rows shift by 1, 3, 3, 1, -1, -3, -3 and -1 pixels: one full wave,
  // both directions included. Row 0 has phase 16 of 256, so 3 * sin(22.5 degrees) = 1.15, rounded
  // to 1.
  const int amp = 3, len = 8, ph = 16;
  const PictureItem item = MakeItem(picture, false);
  display.DrawImageWave(item, 100, 200, 10, 8, 0, amp, len, ph);
  const Bitmap back = Back();
  for (int r = 0; r < 8; ++r) {
    SCOPED_TRACE(r);
    const int shift = static_cast<int>(
        std::lround(amp * std::sin(2 * std::numbers::pi * (ph + 256.0 * r / len) / 256)));
    // Four source rows fill eight screen rows, so r / 2 is the source row. Checking the first and
    // last pixel and the one beyond either end pins down both the shift and the unchanged width of
    // 10.
    EXPECT_EQ(back.At(100 + shift, 200 + r), rows[r / 2]);
    EXPECT_EQ(back.At(109 + shift, 200 + r), rows[r / 2]);
    EXPECT_EQ(back.At(99 + shift, 200 + r), kGrey);
    EXPECT_EQ(back.At(110 + shift, 200 + r), kGrey);
  }
  // The row below the last one. Column 103 lies within the picture at any shift from -3 to 3, so a
  // ninth row would show here.
  EXPECT_EQ(back.At(103, 208), kGrey);
}

TEST_F(DisplayTest, TextOutOfCyrillicDrawsGlyphsFromThePointOn) {
  // On black, any pixel that is not 0 counts as ink, faint glyph edges included.
  display.FillSurface(0);
  display.TextOut(30, 40, "Чтобы  начать игру", FontSpec{"Comic Sans MS", 24, 0xFFFFFF});
  const SDL_Rect drawn = test::BoundsOfNot(Back(), 0);
  ASSERT_GT(drawn.w, 0);
  EXPECT_GE(drawn.x, 30);
  EXPECT_GE(drawn.y, 40);
  // Ink may begin a little to the right of the given x, because a glyph can have space on its
  // left, but not ten pixels away.
  EXPECT_LT(drawn.x, 40);
  EXPECT_GT(drawn.w, 150);  // 18 letters of a 32-pixel font
  EXPECT_LT(drawn.h, 60);
}

TEST_F(DisplayTest, TheStartHintFitsThePlayfield) {
  // The menu's longest line, 24 points from x = 2: the friendly face must not run off.
  display.FillSurface(0);
  display.TextOut(2, 552, "Чтобы  начать игру, нажмите  левую кнопку мыши",
                  FontSpec{"Comic Sans MS", 24, 0xFFFFFF});
  const SDL_Rect drawn = test::BoundsOfNot(Back(), 0);
  ASSERT_GT(drawn.w, 0);
  // x + w is the first column after the ink. The comparison is strict because ink in the last
  // column, 799, gives 800, which is also what text cut off at the edge would give.
  EXPECT_LT(drawn.x + drawn.w, 800);
}

// The text's image from the layout, put down at (x, y): where it has no ink the background
// stays, where it is fully inked the back buffer has the text's colour. A text put a pixel off
// shows a glyph's edge where there should be none.
TEST_F(DisplayTest, TextInkLiesExactlyWhereTheLayoutPutsIt) {
  struct TextCase {
    int x, y;
    const char* text;
    FontSpec font;
  };
  const TextCase cases[] = {
      {30, 40, "Чтобы  начать игру", {"Comic Sans MS", 24, 0xFFFFFF}},
      {3, 100, "FPS: 60  AV To", {"MS Sans Serif", 8, 0xFFFF00}},  // kerned pairs
      {550, 42, "Вася € 1", {"Comic Sans MS", 12, 0x00FF00}},      // € from the plain face
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    display.FillSurface(kGrey);
    display.TextOut(c.x, c.y, c.text, c.font);
    const Bitmap back = Back();
    // The reference image is made separately, with the face and pixel size worked out from the
    // same FontSpec, and then compared with what TextOut left in the buffer.
    const TextImage image =
        RasteriseText(fonts, c.text, FontLibrary::FaceFor(c.font.Name),
                      FontLibrary::PixelsFromPoints(c.font.Size), c.font.Colour);
    ASSERT_FALSE(image.Empty());
    int inked = 0;
    for (int y = 0; y < back.Height; ++y)
      for (int x = 0; x < back.Width; ++x) {
        // The pixel's place within the text image; negative to the left of or above the point
        // where the text starts.
        const int ix = x - c.x, iy = y - c.y;
        const bool inside = ix >= 0 && iy >= 0 && ix < image.width && iy < image.height;
        // Coverage is in the top byte. Pixels outside the image count as 0, so the loop also
        // proves that nothing was drawn anywhere else on the buffer.
        const std::uint32_t alpha =
            inside ? image.pixels[static_cast<std::size_t>(iy) * image.width + ix] >> 24 : 0;
        // Partly covered pixels, alpha 1 to 254, are left unchecked, since their colour is a mix
        // with the background.
        if (alpha == 0) {
          ASSERT_EQ(back.At(x, y), kGrey) << "ink at " << x << "," << y;
        } else if (alpha == 255) {
          ASSERT_EQ(back.At(x, y), c.font.Colour) << "no ink at " << x << "," << y;
          ++inked;
        }
      }
    // Guards against an image with no fully inked pixel, for which the colour check above would
    // never run.
    EXPECT_GE(inked, 10) << "fully inked pixels";
  }
}

TEST_F(DisplayTest, PresentStillShowsThePausePanelOverTheLastFrameOnly) {
  display.FillSurface(kGreen);
  // Gives the window a finished frame before the still picture is asked for.
  display.Flip();
  display.PresentStill(true);
  const Bitmap window = display.ReadWindow();
  ASSERT_EQ(window.Width, 800);
  // The panel starts at (16, 8) and is 89 x 25, so its last pixel is (104, 32). The loop that
  // counts black pixels runs over exactly this area.
  EXPECT_EQ(window.At(16 + 88, 8 + 24), kRed);    // the panel's far corner
  EXPECT_EQ(window.At(16 + 89, 8 + 24), kGreen);  // just outside it
  EXPECT_EQ(window.At(15, 8), kGreen);
  // "ПАУЗА..." in black on it.
  int dark = 0;
  for (int y = 8; y < 33; ++y)
    for (int x = 16; x < 105; ++x) dark += window.At(x, y) == 0 ? 1 : 0;
  EXPECT_GT(dark, 20);
  // The back buffer keeps the frame without the panel.
  EXPECT_EQ(Back().At(20, 12), kGreen);
  // The corner that was red must turn green again, so presenting without the panel has to redraw
  // the place it covered.
  display.PresentStill(false);
  EXPECT_EQ(display.ReadWindow().At(16 + 88, 8 + 24), kGreen);
}

TEST_F(DisplayTest, FullScreenAndBackRestoresTheStoredPlacement) {
  // This pointer is used again after the display has been finalized and initialized twice, which
  // works only while the window itself survives FinalizeDisplay.
  SDL_Window* window = display.Window();
  // A size other than 800 x 600, so that a window reopened at the playfield's own size would fail
  // the checks below.
  SDL_SetWindowSize(window, 640, 480);
  SDL_SetWindowPosition(window, 30, 40);
  display.FinalizeDisplay();
  EXPECT_FALSE(display.CanDraw());
  ASSERT_TRUE(display.InitializeDisplay(true));
  EXPECT_TRUE(display.CanDraw());
  EXPECT_TRUE(display.FullScreen());
  display.FinalizeDisplay();
  ASSERT_TRUE(display.InitializeDisplay(false));
  EXPECT_FALSE(display.FullScreen());
  int w = 0, h = 0, x = 0, y = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GetWindowPosition(window, &x, &y);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  EXPECT_EQ(display.WindowId(), SDL_GetWindowID(window));  // the same window throughout
}

TEST_F(DisplayTest, CaptionFollowsSetCaption) {
  EXPECT_STREQ(SDL_GetWindowTitle(display.Window()), "Tessaril");
  display.SetCaption("Zelvorin 2: Tessaril v.2,1");
  EXPECT_STREQ(SDL_GetWindowTitle(display.Window()), "Zelvorin 2: Tessaril v.2,1");
}

struct FitCase {
  int outW, outH;
  PixelRect fit;
};

TEST(Letterbox, FitsThePlayfieldCentredWithBars) {
  // The tighter side sets the scale. For 1920 x 1080 the height does: 1080 * 4 / 3 = 1440 wide,
  // leaving (1920 - 1440) / 2 = 240 at each side. For 1024 x 1024 the width does: 768 high, with
  // 128 above and below. 400 x 300 shows that the playfield also shrinks.
  const FitCase cases[] = {
      {800, 600, {0, 0, 800, 600}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {1024, 1024, {0, 128, 1024, 768}},
      {400, 300, {0, 0, 400, 300}},
  };
  for (const FitCase& c : cases) {
    const PixelRect fit = FitPlayfield(c.outW, c.outH);
    EXPECT_EQ(fit.x, c.fit.x) << c.outW << "x" << c.outH;
    EXPECT_EQ(fit.y, c.fit.y) << c.outW << "x" << c.outH;
    EXPECT_EQ(fit.w, c.fit.w) << c.outW << "x" << c.outH;
    EXPECT_EQ(fit.h, c.fit.h) << c.outW << "x" << c.outH;
  }
}

TEST(Letterbox, MapsWindowPointsToPlayfieldPixelsClampedToTheField) {
  // The scale is 1080 / 600 = 1.8. Window x 1679 is 1439 into the picture, and 1439 / 1.8 = 799.4
  // gives pixel 799. Points in the bars, such as x = 10 and x = 1900, go to the nearest edge
  // column, 0 or 799.
  const PixelRect fit = FitPlayfield(1920, 1080);  // 240 px bars left and right
  const PixelPoint cases[][2] = {
      {{240, 0}, {0, 0}},    {{1679, 1079}, {799, 599}}, {{960, 540}, {400, 300}},
      {{10, 540}, {0, 300}}, {{1900, 540}, {799, 300}},
  };
  for (const auto& c : cases) {
    const PixelPoint p = OutputToPlayfield(fit, c[0].x, c[0].y);
    EXPECT_EQ(p.x, c[1].x) << c[0].x << "," << c[0].y;
    EXPECT_EQ(p.y, c[1].y) << c[0].x << "," << c[0].y;
  }
}

// A back buffer of noise, every pixel unlike its neighbours.
sdl::SurfacePtr NoiseBackBuffer() {
  sdl::SurfacePtr back(SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888));
  // A fixed seed gives the same noise in every run. The unsigned arithmetic wraps by definition;
  // the upper 24 bits of each value become the colour, under a full alpha byte.
  std::uint32_t seed = 5;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      ViewOf(*back).Row(y)[x] = 0xFF000000u | ((seed = seed * 1664525u + 1013904223u) >> 8);
  return back;
}

// A window surface of other channels than the back buffer's (16 bits here) gets the same
// smooth stretch as a 32-bit one, converted by SDL.
TEST(Presenter, AWindowSurfaceOfOtherChannelsShowsTheSameStretchConverted) {
  sdl::SurfacePtr back = NoiseBackBuffer();
  // 1024 x 1024: bars above and below.
  sdl::SurfacePtr window(SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 16, SDL_PIXELFORMAT_RGB565));
  FontLibrary fonts;
  SdlPresenter presenter(fonts);
  std::vector<PixelRect> changed;
  // The list of changes is empty, yet the first draw must still report something drawn, since the
  // window holds no frame so far.
  EXPECT_FALSE(presenter.Draw(*window, *back, changed, false, true).empty());

  sdl::SurfacePtr stretched(
      SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_ARGB8888));
  // The stretch writes only inside the fitted rectangle, so the bars have to be black beforehand.
  SDL_FillRect(stretched.get(), nullptr, 0);
  SDL_Rect fit = ToSdl(FitPlayfield(1024, 1024));
  // Stretch first at 32 bits, then convert: blending colours already cut down to 16 bits would
  // round differently, and the comparison below is exact.
  ASSERT_EQ(SDL_SoftStretchLinear(back.get(), nullptr, stretched.get(), &fit), 0);
  sdl::SurfacePtr expected(SDL_ConvertSurfaceFormat(stretched.get(), SDL_PIXELFORMAT_RGB565, 0));
  ASSERT_TRUE(expected);
  for (int y = 0; y < 1024; ++y) {
    // Rows are found through the pitch, which counts bytes and may include padding, so the pointer
    // becomes a 16-bit one only after the offset is added.
    const auto* got = reinterpret_cast<const std::uint16_t*>(
        static_cast<const std::uint8_t*>(window->pixels) + y * window->pitch);
    const auto* want = reinterpret_cast<const std::uint16_t*>(
        static_cast<const std::uint8_t*>(expected->pixels) + y * expected->pitch);
    for (int x = 0; x < 1024; ++x) ASSERT_EQ(got[x], want[x]) << x << "," << y;
  }
}

// The browser's canvas: the playfield's size, red and blue the other way round. After the first
// present only what changed is drawn and converted, in each scaling, and the surface shows the
// frame as one drawn whole would.
TEST(Presenter, AWindowSurfaceOfOtherChannelsGetsOnlyWhatChanged) {
  for (const formats::Scaling scaling :
       {formats::Scaling::Smooth, formats::Scaling::Sharp, formats::Scaling::Whole}) {
    SCOPED_TRACE(formats::ScalingText(scaling));
    sdl::SurfacePtr back = NoiseBackBuffer();
    sdl::SurfacePtr window(
        SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_XBGR8888));
    FontLibrary fonts;
    // A new presenter for each scaling, so that each starts with a whole first present.
    SdlPresenter presenter(fonts);
    presenter.SetScaling(scaling);
    std::vector<PixelRect> changed;
    ASSERT_EQ(presenter.Draw(*window, *back, changed, false, true).size(), 1u);

    const PixelRect rect{100, 200, 30, 20};
    for (int y = rect.y; y < rect.y + rect.h; ++y)
      for (int x = rect.x; x < rect.x + rect.w; ++x) ViewOf(*back).Row(y)[x] = 0xFF123456u;
    // The pixels were written straight into the surface; this list is how the presenter is told
    // where.
    changed.push_back(rect);
    const std::vector<SDL_Rect> parts = presenter.Draw(*window, *back, changed, false, true);
    // The rectangle, and for the smooth stretch the neighbours its pixels are blended with.
    ASSERT_EQ(parts.size(), 1u);
    const PixelRect part = FromSdl(parts[0]);
    EXPECT_TRUE(part.x <= rect.x && part.y <= rect.y && part.x + part.w >= rect.x + rect.w &&
                part.y + part.h >= rect.y + rect.h);
    // At most one extra pixel on either side, so 32 x 22 for this 30 x 20 change. A whole redraw
    // would show the right frame too, but fail here.
    EXPECT_LE(part.w, rect.w + 2);
    EXPECT_LE(part.h, rect.h + 2);

    // The window is exactly 800 x 600, so the playfield is shown 1:1 in all three scalings and the
    // expected picture is just the back buffer converted. The top byte is masked off in the
    // comparison because XBGR8888 leaves it unused.
    sdl::SurfacePtr expected(SDL_ConvertSurfaceFormat(back.get(), SDL_PIXELFORMAT_XBGR8888, 0));
    ASSERT_TRUE(expected);
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        ASSERT_EQ(ViewOf(*window).Row(y)[x] & 0xFFFFFFu, ViewOf(*expected).Row(y)[x] & 0xFFFFFFu)
            << x << "," << y;
  }
}

TEST_F(DisplayTest, SampleSheetForThePeople) {
  // A text sample and turned pictures, saved as a bitmap when TESSARIL_SHOTS names a folder.
  display.FillSurface(Rgb(20, 30, 90));
  const FontSpec comic{"Comic Sans MS", 24, 0xFFFFFF};
  // Black text first, then the same line in white two pixels up and to the left, so the black
  // shows as a shadow. The other order would put the shadow on top.
  display.TextOut(2, 552, "Чтобы  начать игру, нажмите  левую кнопку мыши",
                  FontSpec{"Comic Sans MS", 24, 0});
  display.TextOut(0, 550, "Чтобы  начать игру, нажмите  левую кнопку мыши", comic);
  display.TextOut(550, 20, "  РЕКОРДЫ:", FontSpec{"Comic Sans MS", 12, 0xFFFFFF});
  display.TextOut(532, 42, "1", FontSpec{"Comic Sans MS", 12, 0xFFFFFF});
  display.TextOut(550, 42, "Вася № 1", FontSpec{"Comic Sans MS", 12, 0xFFFFFF});
  display.TextOut(680, 42, "12345", FontSpec{"Comic Sans MS", 12, 0xFFFFFF});
  display.TextOut(215, 250, "СЕКРЕТНЫЙ!", FontSpec{"Comic Sans MS", 36, 0});
  display.TextOut(245, 320, "Уровень: 7", FontSpec{"Comic Sans MS", 36, 0xFFFF00});
  display.TextOut(200, 10, "ЧИТЕР!!!", FontSpec{"Comic Sans MS", 24, 0});
  display.TextOut(0, 100, "FPS: 60  MS Sans Serif", FontSpec{"MS Sans Serif", 8, 0xFFFFFF});
  const PictureItem quadrants = MakeItem(Quadrants(), false);
  // Four pictures 120 pixels apart, turned by 0, 16, 32 and 48 units: 0, 22.5, 45 and 67.5
  // degrees.
  for (int a = 0; a < 4; ++a)
    display.DrawImageRotate(quadrants, 100 + 120 * a, 450, 60, 30, 0, 0.5, 0.5, 16 * a);
  // Phase 64 is a quarter of a wave, so the top row starts at the full shift of 40 to the right;
  // 50 rows down the shift is 0, and after 100 rows it is 40 to the left.
  display.DrawImageWave(quadrants, 600, 380, 140, 140, 0, 40, 200, 64);
  const Bitmap back = Back();
  EXPECT_NE(test::BoundsOfNot(back, Rgb(20, 30, 90)).w, 0);
  // With no folder named, the drawing and the check above still run and only the saving is left
  // out.
  if (const std::string folder = test::ShotsFolder(); !folder.empty())
    SaveBitmapFile(back, std::filesystem::path(folder) / "platform_sample.bmp");
}

}  // namespace
}  // namespace tessaril
