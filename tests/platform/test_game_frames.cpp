// The real core drawing on the real SDL display, headless, with the game's own asset pack and
// levels: what a player would see, read back from the back buffer.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/actors/TBonSprite.h"
#include "game/actors/TPulSprite.h"
#include "game/platform/SdlDisplay.h"
#include "game/shell/MainForm.h"
#include "tests/game/support/FakePlatform.h"
#include "tests/platform/Headless.h"

namespace tessaril {
namespace {

class GameFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    form.Start();
    ASSERT_TRUE(display.CanDraw());
  }

  // Where the item's first opaque pixel lies within the picture.
  static std::pair<int, int> FirstOpaque(const PictureItem& item) {
    for (int y = 0; y < item.Height(); ++y)
      for (int x = 0; x < item.Width(); ++x)
        if (item.Mask().Opaque(x, y)) return {x, y};
    return {-1, -1};
  }

  void SaveShot(const Bitmap& back, const std::string& name) {
    const std::string folder = test::ShotsFolder();
    if (!folder.empty()) SaveBitmapFile(back, std::filesystem::path(folder) / (name + ".bmp"));
  }

  FontLibrary fonts;
  SdlDisplay display{fonts};
  testing::FakeServices services;
  Platform platform = services.With(display);
  Pcg32Random random;
  TMainForm form{platform, random, TESSARIL_RUN_DIR};
};

TEST_F(GameFrames, CaughtLaserBonusPutsTwoGunsOnThePaddleEnds) {
  GameState& s = form.Game().State();
  form.DXDrawMouseMove(400);
  form.DXDrawMouseDown();  // a new game on level 1, the ball already moving
  ASSERT_EQ(s.LevelNo, 1);
  ASSERT_TRUE(services.messages.errors.empty());
  form.DXTimerTimer(10);

  // A laser bonus falling onto the paddle's middle.
  auto& bonus = form.Game().Spawn<TBonSprite>();
  bonus.Kind = 11;
  bonus.Image = &form.Game().ImageList().Find("b11");
  bonus.Width = bonus.Image->Width();
  bonus.Height = bonus.Image->Height();
  bonus.X = s.PaddleX + 30;
  bonus.Y = s.PaddleY - bonus.Height + 4;
  bonus.SetZ(2);
  s.BallX = 300;
  s.BallY = 300;
  for (int i = 0; i < 3; ++i) form.DXTimerTimer(10);

  ASSERT_TRUE(s.LaserArmed);
  int guns = 0;
  for (std::int32_t i = 0; i < form.Game().Sprites().SpriteCount(); ++i)
    if (auto* shot = dynamic_cast<TPulSprite*>(&form.Game().Sprites().SpriteAt(i)))
      guns += shot->Role <= 2 && !shot->Deaded ? 1 : 0;
  EXPECT_EQ(guns, 2);

  // Both guns are drawn over the paddle's ends, above everything else.
  const Bitmap back = display.ReadBackBuffer();
  const PictureItem& gun = form.Game().ImageList().Find("b13");
  const auto [gx, gy] = FirstOpaque(gun);
  const int w = form.Game().ImageList().Find("pod3").Width();
  const int top = static_cast<int>(s.PaddleY) - 5 + gy;
  EXPECT_EQ(back.At(static_cast<int>(s.PaddleX) - 10 + gx, top), gun.Picture().At(gx, gy));
  EXPECT_EQ(back.At(static_cast<int>(s.PaddleX) + w - 10 + gx, top), gun.Picture().At(gx, gy));
  SaveShot(back, "laser_guns");
}

TEST_F(GameFrames, MenuShowsTheRecordsAndTheHint) {
  form.DXTimerTimer(10);
  const Bitmap back = display.ReadBackBuffer();
  // The hint is white text on the bottom band: some pixels there must be pure white.
  int white = 0;
  for (int y = 550; y < 590; ++y)
    for (int x = 0; x < 800; ++x) white += back.At(x, y) == Rgb(255, 255, 255) ? 1 : 0;
  EXPECT_GT(white, 200);
  SaveShot(back, "menu");
}

}  // namespace
}  // namespace tessaril
