// The display draws again and presents only what changed between frames: the back buffer and
// the window must come out exactly as when every frame is drawn and presented whole. Real
// frames of the core on the game's assets are drawn onto two displays at once, one of each kind,
// full screen on the dummy driver's 1024 x 768 desktop (so the present stretches).
#include <gtest/gtest.h>

#include "game/platform/SdlDisplay.h"
#include "game/shell/MainForm.h"
#include "tests/game/support/FakePlatform.h"
#include "tests/platform/Headless.h"

namespace tessaril {
namespace {

// Every call goes to both displays.
class TeeDisplay final : public Display {
 public:
  TeeDisplay(SdlDisplay& a, SdlDisplay& b) : a_(a), b_(b) {}
  int SurfaceWidth() const override { return a_.SurfaceWidth(); }
  int SurfaceHeight() const override { return a_.SurfaceHeight(); }
  void DrawImage(const PictureItem& item, int x, int y, int pattern) override {
    a_.DrawImage(item, x, y, pattern);
    b_.DrawImage(item, x, y, pattern);
  }
  bool CanDraw() const override { return a_.CanDraw() && b_.CanDraw(); }
  bool InitializeDisplay(bool fullScreen) override {
    const bool a = a_.InitializeDisplay(fullScreen);
    return b_.InitializeDisplay(fullScreen) && a;
  }
  void FinalizeDisplay() override {
    a_.FinalizeDisplay();
    b_.FinalizeDisplay();
  }
  void FillSurface(std::uint32_t colour) override {
    a_.FillSurface(colour);
    b_.FillSurface(colour);
  }
  void DrawImageAdd(const PictureItem& item, Rect dest, int pattern, int alpha) override {
    a_.DrawImageAdd(item, dest, pattern, alpha);
    b_.DrawImageAdd(item, dest, pattern, alpha);
  }
  void DrawImageRotate(const PictureItem& item, int x, int y, int width, int height, int pattern,
                       double centreX, double centreY, int angle) override {
    a_.DrawImageRotate(item, x, y, width, height, pattern, centreX, centreY, angle);
    b_.DrawImageRotate(item, x, y, width, height, pattern, centreX, centreY, angle);
  }
  void DrawImageWave(const PictureItem& item, int x, int y, int width, int height, int pattern,
                     int amp, int len, int ph) override {
    a_.DrawImageWave(item, x, y, width, height, pattern, amp, len, ph);
    b_.DrawImageWave(item, x, y, width, height, pattern, amp, len, ph);
  }
  void TextOut(int x, int y, std::string_view text, const FontSpec& font) override {
    a_.TextOut(x, y, text, font);
    b_.TextOut(x, y, text, font);
  }
  int TextWidth(std::string_view text, const FontSpec& font) override {
    return a_.TextWidth(text, font);
  }
  void Flip() override {
    a_.Flip();
    b_.Flip();
  }
  void PresentStill(bool panelVisible) override {
    a_.PresentStill(panelVisible);
    b_.PresentStill(panelVisible);
  }
  void HidePointer() override {}
  void SetCaption(std::string_view) override {}

 private:
  SdlDisplay& a_;
  SdlDisplay& b_;
};

// Index of the first pixel that differs, or -1.
long FirstDifference(const Bitmap& a, const Bitmap& b) {
  if (a.Width != b.Width || a.Height != b.Height) return 0;
  for (std::size_t i = 0; i < a.Pixels.size(); ++i)
    if (a.Pixels[i] != b.Pixels[i]) return static_cast<long>(i);
  return -1;
}

class PartialRedraw : public ::testing::Test {
 protected:
  void SetUp() override {
    partial.SetPacing(false);
    whole.SetPacing(false);
    whole.SetPartialRedraw(false);
    form.SetFullScreen(true);
    form.Start();
    ASSERT_TRUE(tee.CanDraw());
    ASSERT_TRUE(partial.FullScreen());
  }

  // Both displays show the same, in the back buffer and in the window.
  void ExpectSame(const std::string& when) {
    const Bitmap back = whole.ReadBackBuffer();
    EXPECT_EQ(FirstDifference(partial.ReadBackBuffer(), back), -1) << "back buffer, " << when;
    const Bitmap window = whole.ReadWindow();
    ASSERT_EQ(window.Width, 1024) << when;
    EXPECT_EQ(FirstDifference(partial.ReadWindow(), window), -1) << "window, " << when;
  }

  FontLibrary fonts;
  SdlDisplay partial{fonts};
  SdlDisplay whole{fonts};
  TeeDisplay tee{partial, whole};
  testing::FakeServices services;
  Platform platform = services.With(tee);
  Pcg32Random random;
  TMainForm form{platform, random, TESSARIL_RUN_DIR};
};

TEST_F(PartialRedraw, MenuFramesMatchWholeFrames) {
  for (int frame = 0; frame < 40; ++frame) {
    form.DXTimerTimer(16);
    ExpectSame("menu frame " + std::to_string(frame));
    if (HasFailure()) return;
  }
}

TEST_F(PartialRedraw, PlayFramesAndThePauseMatchWholeFrames) {
  form.DXDrawMouseMove(300);
  form.DXDrawMouseDown();  // a new game, the ball moving
  for (int frame = 0; frame < 120; ++frame) {
    form.DXDrawMouseMove(200 + 3 * frame);
    form.DXTimerTimer(16);
    ExpectSame("play frame " + std::to_string(frame));
    if (HasFailure()) return;
  }
  tee.PresentStill(true);
  ExpectSame("paused");
  tee.PresentStill(false);
  ExpectSame("pause over");
  form.DXTimerTimer(16);
  ExpectSame("after the pause");
}

// Half the field changes at once: the display draws such damage again in strips of rows, so
// pictures that cross a strip's edge are drawn in parts and must still come out whole.
TEST_F(PartialRedraw, LargeDamageDrawnInStripsMatchesWholeFrames) {
  const PictureItem& menu = form.Game().Menulist().Find("background");
  const PictureItem& field = form.Game().ImageList().Find("background");
  const PictureItem& caption = form.Game().Menulist().Find("m1");
  auto frame = [&](bool changed, int step) {
    tee.FillSurface(0);
    tee.DrawImage(menu, 0, 0, 0);
    if (changed) {
      tee.DrawImage(field, 0, 290, 0);
      tee.DrawImageRotate(caption, 250, 370, caption.Width(), caption.Height(), 0, 0.5, 0.5,
                          40 + 9 * step);
      tee.DrawImageWave(caption, 420, 330, caption.Width(), caption.Height(), 0, 6, 40, step);
      tee.DrawImageAdd(caption, {30, 395, 330, 500}, 0, 180);
    }
    tee.Flip();
  };
  frame(false, 0);
  ExpectSame("before");
  for (int step = 0; step < 4; ++step) {
    frame(true, step);
    ExpectSame("half changed, step " + std::to_string(step));
    if (HasFailure()) return;
  }
  frame(false, 0);
  ExpectSame("back as before");
}

}  // namespace
}  // namespace tessaril
