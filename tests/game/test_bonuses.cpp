// Falling bonuses: the drop after a ball's contact with a brick, the fall, when a bonus
// vanishes, and the poorer kinds of later levels.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/Playfield.h"

namespace tessaril::testing {
namespace {

// Follows a bonus from DropBonus, which draws its chance, kind and fall speed, through MoveStep,
// which lets it fall, changes its kind on later levels and decides when it vanishes. The last test
// runs whole frames to show that a bonus acts by its changed kind when caught. Level, mode and
// brick counts are read from the shared state, so each test sets them before the step.
struct DropCase {
  std::string name;
  int brickKind;
  std::int32_t chance;  // Random(100)
  std::int32_t level;
  int wantKind;  // 0: no bonus
};

class Drop : public ::testing::TestWithParam<DropCase> {};

TEST_P(Drop, ChanceKindAndLevel) {
  const DropCase& c = GetParam();
  Playfield g;
  g.S().LevelNo = c.level;
  TMonoSprite& brick = g.AddBrick(0, 0, c.brickKind);
  // The kind is drawn even when the chance already gives kind 12: the speed must still come from
  // the third number, 2 + 1 = 3.
  g.random.ints = {c.chance, 4, 2};  // chance, Random(11) -> kind 5, Random(4) -> speed 3
  DropBonus(brick, 123.5, 234.25);
  const auto bonuses = g.All<TBonSprite>();
  if (c.wantKind == 0) {
    EXPECT_TRUE(bonuses.empty());
    // This holds for the cracked brick too, so the chance is drawn before the brick's kind rules a
    // bonus out.
    EXPECT_EQ(g.random.ints.size(), 2u) << "only the chance is drawn";
    return;
  }
  ASSERT_EQ(bonuses.size(), 1u);
  const TBonSprite& b = *bonuses[0];
  EXPECT_EQ(b.Kind, c.wantKind);
  EXPECT_EQ(b.Image->Name(), "b" + std::to_string(c.wantKind));
  EXPECT_DOUBLE_EQ(b.X, 123.5);
  EXPECT_DOUBLE_EQ(b.Y, 234.25);
  EXPECT_EQ(b.Z(), 2);
  EXPECT_DOUBLE_EQ(b.FallSpeed, 3);
  EXPECT_EQ(b.Width, kBonusWidth);
  EXPECT_EQ(b.Height, kBonusHeight);
}

// A chance above 70 drops a bonus. From 97 up it is kind 12, but only to level 15; on level 16 the
// same 99 gives the drawn kind 5.
INSTANTIATE_TEST_SUITE_P(Cases, Drop,
                         ::testing::Values(DropCase{"SeventyDropsNothing", 2, 70, 1, 0},
                                           DropCase{"SeventyOneDrops", 2, 71, 1, 5},
                                           DropCase{"NinetySixIsRandomKind", 2, 96, 1, 5},
                                           DropCase{"NinetySevenClearsAllOnLevel15", 2, 97, 15, 12},
                                           DropCase{"NinetyNineClearsAllOnLevel1", 9, 99, 1, 12},
                                           DropCase{"NoClearAllFromLevel16", 2, 99, 16, 5},
                                           DropCase{"CrackedBrickNeverDrops", 4, 99, 1, 0}));

TEST(Bonus, FallsByATenthOfItsSpeedPerMoveCount) {
  Playfield g;
  TBonSprite& b = g.AddBonus(100, 200, 3, 4);
  // 4 x 15 / 10 = 6 pixels.
  b.MoveStep(15);
  EXPECT_DOUBLE_EQ(b.Y, 206);
  EXPECT_DOUBLE_EQ(b.X, 100);
  EXPECT_FALSE(b.Deaded);
}

TEST(Bonus, VanishesBelowHWhenPlayStopsAndAfterTheLevel) {
  struct Case {
    std::string name;
    double y;
    std::int32_t mode;
    std::int32_t cleared, goal;
    bool dead;
  };
  // Both limits are strict: Y 600 and a count equal to the goal keep the bonus, 600.5 and 11 of 10
  // remove it.
  for (const Case& c :
       {Case{"ExactlyAtH", 600, ModeInPlay, 0, 10, false},
        Case{"BelowH", 600.5, ModeInPlay, 0, 10, true}, Case{"Held", 300, ModeHeld, 0, 10, true},
        Case{"Intro", 300, ModeIntro, 0, 10, true}, Case{"Menu", 300, ModeMenu, 0, 10, true},
        Case{"GoalReached", 300, ModeInPlay, 10, 10, false},
        Case{"GoalPassed", 300, ModeInPlay, 11, 10, true}}) {
    Playfield g;
    g.S().GameMode = c.mode;
    g.S().BricksCleared = c.cleared;
    g.S().LevelGoal = c.goal;
    TBonSprite& b = g.AddBonus(100, c.y, 3, 1);
    // Without any fall, the Y given in the case is the one tested.
    b.MoveStep(0);
    EXPECT_EQ(b.Deaded, c.dead) << c.name;
  }
}

TEST(Bonus, LaterLevelsTurnKindsPoorer) {
  struct Case {
    int kind;
    std::int32_t level;
    int want;
  };
  // Up to level 10 nothing changes. From 11 on, kinds 5, 6 and 11 become 8. From 20 on, 8 stays
  // but 3 and 12 become 1, and from 25 on even 8 becomes 1.
  for (const Case& c :
       {Case{5, 10, 5}, Case{6, 10, 6}, Case{11, 10, 11}, Case{5, 11, 8}, Case{6, 12, 8},
        Case{11, 19, 8}, Case{3, 19, 3}, Case{12, 19, 12}, Case{8, 20, 8}, Case{3, 20, 1},
        Case{6, 20, 8}, Case{12, 24, 1}, Case{8, 25, 1}, Case{10, 30, 1}, Case{8, 100, 1}}) {
    Playfield g;
    g.S().LevelNo = c.level;
    TBonSprite& b = g.AddBonus(100, 200, c.kind);
    // The change happens in the bonus's own step, not at the drop, and the picture changes with
    // it.
    b.MoveStep(10);
    EXPECT_EQ(b.Kind, c.want) << c.kind << " on level " << c.level;
    EXPECT_EQ(b.Image->Name(), "b" + std::to_string(c.want));
  }
}

TEST(Bonus, OnLevel12AnExtraLifeActsAsTheFastBall) {
  Playfield g;
  g.S().LevelNo = 12;
  g.S().Lives = 2;
  g.PlacePaddle(300);
  // Lies over the paddle, which spans X 300 to 400.
  TBonSprite& b = g.AddBonus(330, 480, 5, 4);
  g.Frame();  // 4 px a frame
  EXPECT_EQ(b.Image->Name(), "b8");
  // After the fifth frame Y is 500 and its 16 rows reach the paddle's top row, 515. The other
  // frames leave time for the sweep.
  g.Frames(9);  // falls onto the paddle, is caught and swept
  EXPECT_TRUE(g.All<TBonSprite>().empty());
  // Kind 5 would have added a life; the count staying at 2 while the speed jumps to 6 shows that
  // kind 8 took effect.
  EXPECT_EQ(g.S().Lives, 2);
  EXPECT_DOUBLE_EQ(g.S().BallSpeed, 6.0);
  EXPECT_EQ(g.S().Score, 16);
}

}  // namespace
}  // namespace tessaril::testing
