// Bricks: BrickHit's score, count and blast points; blast chains and their strict reach; the
// animation, frozen in the level intro; removal on the menu and while the field is cleared.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/Playfield.h"

namespace tessaril::testing {
namespace {

TEST(Bricks, BrickHitScoresThreeTimesKindPlusOneAndCountsOnce) {
  for (int kind = 1; kind <= 9; ++kind) {
    Playfield g;
    g.S().Score = 10;
    TMonoSprite& brick = g.AddBrick(0, 0, kind);
    BrickHit(brick);
    EXPECT_EQ(g.S().Score, 10 + 3 * kind + 1) << kind;
    EXPECT_EQ(g.S().BricksCleared, 1);
    EXPECT_TRUE(brick.Deaded);
    EXPECT_FALSE(brick.Collisioned);
    EXPECT_EQ(g.fake.audio.Count("snd"), 1);
    EXPECT_EQ(g.fake.forceFeedback.pulses, 1);
    EXPECT_EQ(g.S().BlastCount, kind == 3 ? 1 : 0);
  }
}

TEST(Bricks, BlastPointsAreRoundedAndRingFrom254BackTo1) {
  Playfield g;
  TMonoSprite& a = g.AddBrick(0, 0, 3);
  a.X = 100.5;  // ties to even
  a.Y = 61.5;
  BrickHit(a);
  EXPECT_EQ(g.S().BlastCount, 1);
  EXPECT_EQ(g.S().BlastX[1], 100);
  EXPECT_EQ(g.S().BlastY[1], 62);

  g.S().BlastCount = 253;
  BrickHit(g.AddBrick(1, 0, 3));
  EXPECT_EQ(g.S().BlastCount, 254);
  EXPECT_EQ(g.S().BlastX[254], 150);
  BrickHit(g.AddBrick(2, 0, 3));
  EXPECT_EQ(g.S().BlastCount, 1);
  EXPECT_EQ(g.S().BlastX[1], 200);
  EXPECT_EQ(g.S().BlastX[255], 0) << "entry 255 is never written";
}

// A blast point at (300, 160); a brick placed at (x, y) is hit only strictly within 51 x 21.
struct ReachCase {
  double x, y;
  bool hit;
};

class BlastReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(BlastReach, IsStrict) {
  const ReachCase& c = GetParam();
  Playfield g;
  g.S().BlastCount = 1;
  g.S().BlastX[1] = 300;
  g.S().BlastY[1] = 160;
  TMonoSprite& brick = g.AddBrick(0, 0, 2);
  brick.X = c.x;
  brick.Y = c.y;
  brick.MoveStep(10);
  EXPECT_EQ(brick.Deaded, c.hit);
  EXPECT_FALSE(brick.Collisioned && c.hit);
  EXPECT_EQ(g.S().BricksCleared, c.hit ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlastReach,
                         ::testing::Values(ReachCase{350, 160, true}, ReachCase{351, 160, false},
                                           ReachCase{250, 160, true}, ReachCase{249, 160, false},
                                           ReachCase{350.9, 180.9, true}, ReachCase{300, 180, true},
                                           ReachCase{300, 181, false}, ReachCase{300, 140, true},
                                           ReachCase{300, 139, false}, ReachCase{300, 160, true}));

TEST(Bricks, BlastChainsThroughExplosiveNeighboursAndScoresEachOnce) {
  // Columns 0 .. 4, rows 0 .. 2. The kind-3 brick at (1, 1) is hit; its blast takes columns
  // 0 .. 2, among them the kind-3 brick at (2, 1), whose blast takes column 3 too. Column 4
  // is two cells away from every blast and stays.
  Playfield g;
  std::vector<TMonoSprite*> bricks;
  for (int column = 0; column <= 4; ++column)
    for (int row = 0; row <= 2; ++row) {
      const bool explosive = row == 1 && (column == 1 || column == 2);
      bricks.push_back(&g.AddBrick(column, row, explosive ? 3 : 2));
    }
  BrickHit(*bricks[1 * 3 + 1]);
  g.Frames(3);

  int expectedScore = 0;
  for (int column = 0; column <= 4; ++column)
    for (int row = 0; row <= 2; ++row) {
      const bool explosive = row == 1 && (column == 1 || column == 2);
      if (column <= 3) expectedScore += explosive ? 10 : 7;
    }
  EXPECT_EQ(g.S().BricksCleared, 12);
  EXPECT_EQ(g.S().Score, expectedScore);
  EXPECT_EQ(g.S().BlastCount, 2);
  EXPECT_EQ(g.Live<TMonoSprite>().size(), 3u);
  for (TMonoSprite* left : g.Live<TMonoSprite>()) EXPECT_DOUBLE_EQ(left->X, 300);
}

// A brick already taken waits for the next frame's sweep; a blast point that reaches it in that
// frame's move pass must not count or score it a second time, whoever took it.
TEST(Bricks, ATakenBrickIsNotHitAgainByABlastBeforeTheSweep) {
  struct Case {
    const char* how;
    std::function<void(Playfield&, TMonoSprite&)> take;
    std::int32_t score;  // what the taking itself scored
    int sounds;
  };
  const Case cases[] = {
      {"hit by a ball", [](Playfield&, TMonoSprite& brick) { BrickHit(brick); }, 7, 1},
      // The star (or cheat 9): the clear-all pass at the end of a frame counts the brick and
      // scores nothing.
      {"cleared by the star",
       [](Playfield& g, TMonoSprite&) {
         g.S().ClearAllBricks = true;
         g.Frame();
       },
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Playfield g;
    TMonoSprite& brick = g.AddBrick(0, 0, 2);
    c.take(g, brick);
    ASSERT_TRUE(brick.Deaded);
    ASSERT_EQ(g.S().BricksCleared, 1);
    g.S().BlastCount = 1;
    g.S().BlastX[1] = static_cast<std::int32_t>(brick.X);
    g.S().BlastY[1] = static_cast<std::int32_t>(brick.Y);
    brick.MoveStep(10);  // the next frame's move pass, before its sweep
    EXPECT_EQ(g.S().Score, c.score);
    EXPECT_EQ(g.S().BricksCleared, 1);
    EXPECT_EQ(g.fake.audio.Count("snd"), c.sounds);
  }
}

TEST(Bricks, AnimatesEveryTwentyStepsWhateverTheMoveCount) {
  Playfield g;
  TMonoSprite& brick = g.AddBrick(0, 0, 7);
  std::vector<std::string> shown;
  for (int step = 1; step <= 100; ++step) {
    brick.MoveStep(step % 3 == 0 ? 50 : 1);
    if (step % 20 == 0) shown.push_back(brick.Image->Name());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"kirp72", "kirp73", "kirp74", "kirp75", "kirp71"}));
  EXPECT_TRUE(brick.PixelCheck);
  // Frames 4 and 5 show the pictures of 2 and 1, so the brick shows 1, 2, 3, 2, 1.
  const auto same = [&](const char* a, const char* b) {
    const Bitmap& x = g.form.Game().ImageList().Find(a).Picture();
    const Bitmap& y = g.form.Game().ImageList().Find(b).Picture();
    return x.Width == y.Width && x.Height == y.Height && x.At(5, 5) == y.At(5, 5);
  };
  EXPECT_TRUE(same("kirp74", "kirp72"));
  EXPECT_TRUE(same("kirp75", "kirp71"));
  EXPECT_FALSE(same("kirp73", "kirp72"));
}

TEST(Bricks, FrameTickOf19OrMoreChangesAtTheFirstStep) {
  Playfield g;
  TMonoSprite& brick = g.AddBrick(0, 0, 2);
  brick.FrameTick = 19;
  brick.Frame = 3;
  brick.MoveStep(10);
  EXPECT_EQ(brick.Frame, 4);
  EXPECT_EQ(brick.FrameTick, 0);
  EXPECT_EQ(brick.Image->Name(), "kirp24");
}

TEST(Bricks, StillKindsAlwaysShowFrameOne) {
  for (int kind : {1, 4, 5}) {
    Playfield g;
    TMonoSprite& brick = g.AddBrick(0, 0, kind);
    brick.Frame = 3;
    brick.FrameTick = 19;
    for (int i = 0; i < 30; ++i) brick.MoveStep(10);
    EXPECT_EQ(brick.Frame, 1);
    EXPECT_EQ(brick.FrameTick, 19);
    EXPECT_EQ(brick.Image->Name(), "kirp" + std::to_string(kind) + "1");
  }
}

TEST(Bricks, IntroFreezesThePictureWhileTheFrameCounts) {
  Playfield g;
  g.S().GameMode = ModeIntro;
  TMonoSprite& brick = g.AddBrick(0, 0, 2);
  brick.FrameTick = 19;
  brick.MoveStep(10);
  EXPECT_EQ(brick.Frame, 2);
  EXPECT_EQ(brick.Image->Name(), "kirp21");
  EXPECT_FALSE(brick.Deaded);
}

TEST(Bricks, RemoveThemselvesOnTheMenuAndWhileTheFieldIsCleared) {
  struct Case {
    std::int32_t mode;
    bool clearField;
    bool dead;
  };
  for (const Case& c : {Case{ModeMenu, false, true}, Case{ModeInPlay, true, true},
                        Case{ModeHeld, false, false}, Case{ModeInPlay, false, false}}) {
    Playfield g;
    g.S().GameMode = c.mode;
    g.S().ClearField = c.clearField;
    TMonoSprite& brick = g.AddBrick(0, 0, 2);
    brick.MoveStep(10);
    EXPECT_EQ(brick.Deaded, c.dead) << c.mode << " " << c.clearField;
    EXPECT_EQ(g.S().BricksCleared, 0) << "removal is not a hit";
  }
}

}  // namespace
}  // namespace tessaril::testing
