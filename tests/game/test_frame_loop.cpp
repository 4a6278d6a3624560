// The frame loop: what one frame moves, sweeps and draws, in which order and where.
#include <gtest/gtest.h>

#include "tests/game/support/TestGame.h"

namespace tessaril::testing {
namespace {

std::vector<std::string> DigitNames(const RecordingDisplay& d) {
  std::vector<std::string> names;
  for (const DrawCall& c : d.lastFrame)
    if (c.Op == "Image" && c.Name.size() == 2 && c.Name[0] == 'i') names.push_back(c.Name);
  return names;
}

TEST(FrameLoop, MenuFrameDrawsTheMenuAndNoSprites) {
  TestGame g;
  g.WriteRecords("Ann\r\n70\r\nBob\r\n60\r\n");
  g.form.Button6Click();
  g.AddBrick(0, 0, 1);
  g.Frame();
  const RecordingDisplay& d = g.fake.display;
  ASSERT_FALSE(d.lastFrame.empty());
  EXPECT_EQ(d.lastFrame.front().Op, "Fill");
  EXPECT_TRUE(d.Find("Image", "kirp11").empty());
  EXPECT_TRUE(d.Find("Image", "pod1").empty());
  const auto bg = d.Find("Image", "background");
  ASSERT_EQ(bg.size(), 1u);
  EXPECT_EQ(bg[0].X, 0);
  EXPECT_EQ(bg[0].W, g.form.Menulist.Find("background").Width());
  EXPECT_TRUE(d.Find("Image", "i0").empty());  // no score digits on the menu

  // The records table: black shadow first, then white, at the listed places.
  const auto titles = d.Find("Text", "  РЕКОРДЫ:");
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[0].X, 550);
  EXPECT_EQ(titles[0].Y, 20);
  EXPECT_EQ(titles[0].Font.Colour, 0x000000u);
  EXPECT_EQ(titles[1].Y, 18);
  EXPECT_EQ(titles[1].Font.Colour, 0xFFFFFFu);
  EXPECT_EQ(titles[1].Font.Size, 12);
  const auto ann = d.Find("Text", "Ann");
  ASSERT_EQ(ann.size(), 2u);
  EXPECT_EQ(ann[0].X, 552);
  EXPECT_EQ(ann[0].Y, 44);
  EXPECT_EQ(ann[1].X, 550);
  EXPECT_EQ(ann[1].Y, 42);
  const auto bobScore = d.Find("Text", "60");
  ASSERT_EQ(bobScore.size(), 2u);
  EXPECT_EQ(bobScore[1].X, 680);
  EXPECT_EQ(bobScore[1].Y, 66);
  const auto hint = d.Find("Text", "Чтобы  начать игру, нажмите  левую кнопку мыши");
  ASSERT_EQ(hint.size(), 2u);
  EXPECT_EQ(hint[0].X, 2);
  EXPECT_EQ(hint[0].Y, 552);
  EXPECT_EQ(hint[1].Font.Size, 24);
  EXPECT_EQ(hint[1].Font.Name, "Comic Sans MS");
  // The animations come after every text, and the flip closes the frame.
  const auto rotations = d.Find("Rotate");
  ASSERT_EQ(rotations.size(), 2u);
  EXPECT_EQ(rotations[0].Name, "m1");
  EXPECT_EQ(rotations[0].X, 400);
  EXPECT_EQ(rotations[0].W, 300);
  EXPECT_EQ(rotations[1].Name, "m6");
  const auto wave = d.Find("Wave", "m5");
  ASSERT_EQ(wave.size(), 1u);
  EXPECT_EQ(wave[0].X, 330);
  EXPECT_EQ(wave[0].Y, 230);
  EXPECT_EQ(d.lastFrame.back().Op, "Add");
}

TEST(FrameLoop, MenuTickAnimatesAndWraps) {
  TestGame g;
  g.S().MenuTick = 21;
  g.Frame();
  const RecordingDisplay& d = g.fake.display;
  EXPECT_EQ(d.Find("Rotate", "m1")[0].Angle, 42);
  EXPECT_EQ(d.Find("Rotate", "m6")[0].Angle, -126);
  EXPECT_EQ(d.Find("Wave", "m5")[0].Angle, 168);
  const auto m3 = d.Find("Add", "m3");
  ASSERT_EQ(m3.size(), 1u);
  EXPECT_EQ(m3[0].Alpha, 251);  // trunc(252 cos(2 pi 254/256))
  EXPECT_EQ(m3[0].Y, 380);
  EXPECT_LT(d.Find("Add", "m4")[0].Alpha, 0);
  EXPECT_EQ(d.Find("Add", "m4")[0].W, 163);
  EXPECT_EQ(g.S().MenuTick, 22);

  g.S().MenuTick = 999999;
  g.Frame();
  EXPECT_EQ(g.S().MenuTick, -1000000);
}

TEST(FrameLoop, ScoreDigitsAndLifeIcons) {
  struct Case {
    std::int32_t score;
    std::vector<std::string> digits;  // drawn order: units first
  };
  const std::vector<Case> cases = {
      {1234, {"i4", "i3", "i2", "i1", "i0", "i0", "i0", "i0", "i0", "i0"}},
      {2147483647, {"i7", "i4", "i6", "i3", "i8", "i4", "i7", "i4", "i1", "i2"}},
      // A negative score shows as zeros rather than naming a picture that does not exist.
      {-1000, {"i0", "i0", "i0", "i0", "i0", "i0", "i0", "i0", "i0", "i0"}},
  };
  for (const Case& c : cases) {
    TestGame g;
    g.S().GameMode = ModeHeld;
    g.S().Score = c.score;
    g.S().Lives = 3;
    g.Frame();
    EXPECT_EQ(DigitNames(g.fake.display), c.digits) << c.score;
    const auto digits = g.fake.display.Find("Image", "i0");
    EXPECT_EQ(g.form.Label1Caption, std::to_string(c.score));
    const auto lives = g.fake.display.Find("Image", "shar1");
    ASSERT_EQ(lives.size(), 3u);
    EXPECT_EQ(lives[0].X, 760);
    EXPECT_EQ(lives[1].X, 740);
    EXPECT_EQ(lives[2].X, 720);
    EXPECT_EQ(lives[0].Y, 10);
  }
  TestGame g;
  g.S().GameMode = ModeHeld;
  g.S().Score = 1234;
  g.Frame();
  const auto units = g.fake.display.Find("Image", "i4");
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0].X, 180);
  EXPECT_EQ(g.fake.display.Find("Image", "i1")[0].X, 120);
}

TEST(FrameLoop, SparksAgeByFiveAndVanishAfter26Frames) {
  TestGame g;
  g.S().SparkAge[3] = 1;
  g.S().SparkX[3] = 100;
  g.S().SparkY[3] = 200;
  std::vector<int> alphas;
  for (int i = 0; i < 30; ++i) {
    g.Frame();
    for (const DrawCall& c : g.fake.display.Find("Add", "eff1")) {
      EXPECT_EQ(c.X, 100);
      EXPECT_EQ(c.W, 2);
      alphas.push_back(c.Alpha);
    }
  }
  ASSERT_EQ(alphas.size(), 26u);
  EXPECT_EQ(alphas.front(), 506);
  EXPECT_EQ(alphas.back(), 381);
  EXPECT_EQ(g.S().SparkAge[3], 0);
}

TEST(FrameLoop, IntroBannerAndTitle) {
  for (const auto& [level, text, x] :
       {std::tuple{7, "Уровень: 7", 245}, std::tuple{100, "СЕКРЕТНЫЙ!", 215}}) {
    TestGame g;
    g.S().GameMode = ModeIntro;
    g.S().LevelNo = level;
    g.Frame();
    const auto banner = g.fake.display.Find("Image", "Panel1");
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_EQ(banner[0].X, 210);
    EXPECT_EQ(banner[0].Y, 240);
    const auto title = g.fake.display.Find("Text", text);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].X, x);
    EXPECT_EQ(title[0].Font.Size, 36);
    EXPECT_EQ(g.form.Canvas.Font.Size, 24);
  }
}

TEST(FrameLoop, CanvasKeepsItsFontSizeBetweenFrames) {
  TestGame g;
  g.Frame();  // the menu leaves size 24
  g.S().CheatUsed = true;
  g.S().GameMode = ModeInPlay;
  g.Frame();
  const auto cheat = g.fake.display.Find("Text", "ЧИТЕР!!!");
  ASSERT_EQ(cheat.size(), 1u);
  EXPECT_EQ(cheat[0].Font.Size, 24);
  EXPECT_EQ(cheat[0].X, 200);
  g.S().DebugOverlay = true;
  g.Frame();
  g.Frame();  // the overlay left size 12
  EXPECT_EQ(g.fake.display.Find("Text", "ЧИТЕР!!!")[0].Font.Size, 12);
}

TEST(FrameLoop, DebugOverlayIsWhiteOnTheMenuAndBlackInPlay) {
  TestGame g;
  g.S().DebugOverlay = true;
  g.Frame();
  const auto menuLine = g.fake.display.Find("Text", "Version 2.55");
  ASSERT_EQ(menuLine.size(), 1u);
  EXPECT_EQ(menuLine[0].Font.Colour, 0xFFFFFFu);
  EXPECT_EQ(menuLine[0].Y, 206);
  EXPECT_EQ(g.fake.display.Find("Text", "menu000:30").size(), 1u);
  EXPECT_EQ(g.fake.display.Find("Text", "Sprite: 2").size(), 1u);
  g.S().GameMode = ModeHeld;
  g.Frame();
  const auto playLine = g.fake.display.Find("Text", "mnu:100");
  ASSERT_EQ(playLine.size(), 1u);
  EXPECT_EQ(playLine[0].Font.Colour, 0x000000u);
  EXPECT_EQ(playLine[0].Y, 348);
  EXPECT_EQ(g.fake.display.Find("Text", "Draw: 2").size(), 1u);  // backdrop and paddle
}

TEST(FrameLoop, WithoutADisplayOnlyTheScoreTextIsRefreshed) {
  TestGame g;
  g.S().GameMode = ModeInPlay;
  g.S().Score = 77;
  TMonoSprite& brick = g.AddBrick(0, 0, 2);
  const std::int32_t tick = brick.FrameTick;
  g.fake.display.canDraw = false;
  const int flips = g.fake.display.flips;
  g.Frame();
  EXPECT_EQ(g.form.Label1Caption, "77");
  EXPECT_EQ(g.fake.display.flips, flips);
  EXPECT_EQ(brick.FrameTick, tick);
}

TEST(FrameLoop, ClearAllBricksCountsEachBrickOnce) {
  TestGame g;
  g.S().GameMode = ModeHeld;
  g.S().LevelGoal = 100;
  g.AddBrick(0, 0, 1);
  g.AddBrick(1, 0, 2);
  g.S().ClearAllBricks = true;
  g.Frame();
  EXPECT_EQ(g.S().BricksCleared, 2);
  EXPECT_EQ(g.Live<TMonoSprite>().size(), 0u);
  g.Frame();  // swept, so not counted again
  EXPECT_EQ(g.S().BricksCleared, 2);
  EXPECT_EQ(g.All<TMonoSprite>().size(), 0u);
}

TEST(FrameLoop, ClearFieldOnTheMenuRunsOneClearingPass) {
  TestGame g;
  g.AddBrick(0, 0, 1);
  g.S().ClearField = true;
  g.Frame();
  EXPECT_FALSE(g.S().ClearField);
  EXPECT_EQ(g.All<TMonoSprite>().size(), 0u);
}

}  // namespace
}  // namespace tessaril::testing
