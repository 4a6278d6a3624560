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

TEST(FrameLoop, ScoreDigitsNameAPictureForEveryScore) {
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
    g.Frame();
    EXPECT_EQ(DigitNames(g.fake.display), c.digits) << c.score;
    EXPECT_EQ(g.form.Game().ScoreCaption(), std::to_string(c.score));
  }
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

TEST(FrameLoop, WithoutADisplayOnlyTheScoreTextIsRefreshed) {
  TestGame g;
  g.S().GameMode = ModeInPlay;
  g.S().Score = 77;
  TMonoSprite& brick = g.AddBrick(0, 0, 2);
  const std::int32_t tick = brick.FrameTick;
  g.fake.display.canDraw = false;
  const int flips = g.fake.display.flips;
  g.Frame();
  EXPECT_EQ(g.form.Game().ScoreCaption(), "77");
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

TEST(FrameLoop, ClearAllBricksStaysSetAndClearsBricksThatArriveLater) {
  TestGame g;
  g.S().GameMode = ModeHeld;
  g.S().LevelGoal = 100;
  g.AddBrick(0, 0, 1);
  g.S().ClearAllBricks = true;
  g.Frame();
  EXPECT_TRUE(g.S().ClearAllBricks);
  g.AddBrick(3, 3, 2);
  g.Frame();
  EXPECT_TRUE(g.Live<TMonoSprite>().empty());
  EXPECT_EQ(g.S().BricksCleared, 2);
}

// The last ball lost with no lives left ends the game inside the move pass; the same frame then
// runs the clearing pass, so the field is empty and the menu is what the player sees.
TEST(FrameLoop, GameOverSweepsTheFieldAndShowsTheMenuInTheSameFrame) {
  TestGame g;
  g.WriteLevel(1, {{0, 0, 1}, {1, 0, 2}});
  g.form.DXDrawMouseDown();
  g.Frame();
  g.AddBonus(300, 300, 5);
  g.S().Lives = 0;
  for (TsharSprite* ball : g.Live<TsharSprite>()) ball->Y = 700;
  g.Frame();
  EXPECT_EQ(g.S().GameMode, ModeMenu);
  EXPECT_FALSE(g.S().ClearField);
  EXPECT_EQ(g.form.Game().Sprites().SpriteCount(), 2);               // the backdrop and the paddle
  EXPECT_EQ(g.fake.display.Find("Image", "background").size(), 1u);  // the menu's picture
  EXPECT_TRUE(g.fake.display.Find("Image", "pod3").empty());
}

TEST(FrameLoop, AMenuFrameMovesNothing) {
  TestGame g;
  TMonoSprite& brick = g.AddBrick(0, 0, 2);
  TBonSprite& bonus = g.AddBonus(300, 300, 5);
  const std::int32_t tick = brick.FrameTick;
  g.Frames(3);
  EXPECT_EQ(brick.FrameTick, tick);
  EXPECT_FALSE(brick.Deaded);
  EXPECT_EQ(bonus.Y, 300.0);
  EXPECT_FALSE(bonus.Deaded);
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
