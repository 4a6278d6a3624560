// The paddle: follows PaddleX/PaddleY and PaddleSize, catches bonuses in its collision pass and
// applies the twelve effects, destroys bricks it touches, ignores balls and shots.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/Playfield.h"

namespace tessaril::testing {
namespace {

// The state every catch starts from: laser armed and fire ball on, so each row also shows
// whether the catch ends them.
void Baseline(Playfield& g) {
  GameState& s = g.S();
  s.PaddleSize = 3;
  s.BallSpeed = 1.0;
  s.Lives = 2;
  s.FireBall = true;
  s.LaserArmed = true;
  s.BallKind = 4;
  s.Score = 100;
  s.BallCount = 1;
  s.BallX = 200;
  s.BallY = 300;
}

// Catches a bonus of this kind through the paddle's real move step and collision pass.
TBonSprite& Catch(Playfield& g, int kind) {
  g.PlacePaddle(300);
  TBonSprite& bonus = g.AddBonus(330, 510, kind);  // overlaps the paddle's top rows
  g.Paddle().MoveStep(10);
  return bonus;
}

struct CatchCase {
  int kind;
  std::int32_t paddleSize;
  double ballSpeed;
  std::int32_t lives;
  bool fireBall, laser;
  std::int32_t ballKind;
  bool lifeLost, clearAll;
  std::int32_t ballCount;
  size_t balls, guns;
};

class PaddleCatch : public ::testing::TestWithParam<CatchCase> {};

TEST_P(PaddleCatch, AppliesTheKindsEffectThenEndsPowersThenScores) {
  const CatchCase& c = GetParam();
  Playfield g;
  Baseline(g);
  TBonSprite& bonus = Catch(g, c.kind);
  const GameState& s = g.S();
  EXPECT_TRUE(bonus.Deaded);
  EXPECT_EQ(s.PaddleSize, c.paddleSize);
  EXPECT_DOUBLE_EQ(s.BallSpeed, c.ballSpeed);
  EXPECT_EQ(s.Lives, c.lives);
  EXPECT_EQ(s.FireBall, c.fireBall);
  EXPECT_EQ(s.LaserArmed, c.laser);
  EXPECT_EQ(s.BallKind, c.ballKind);
  EXPECT_EQ(s.LifeLost, c.lifeLost);
  EXPECT_EQ(s.ClearAllBricks, c.clearAll);
  EXPECT_EQ(s.BallCount, c.ballCount);
  EXPECT_EQ(s.Score, 100 + 2 * c.kind);
  EXPECT_EQ(g.All<TsharSprite>().size(), c.balls);
  const auto guns = g.All<TPulSprite>();
  ASSERT_EQ(guns.size(), c.guns);
  for (size_t i = 0; i < guns.size(); ++i) {
    EXPECT_EQ(guns[i]->Role, static_cast<int>(i) + 1);
    EXPECT_EQ(guns[i]->Z(), 5);
    EXPECT_DOUBLE_EQ(guns[i]->X, 205);
    EXPECT_DOUBLE_EQ(guns[i]->Y, 305);
    EXPECT_EQ(guns[i]->Image->Name(), "b13");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PaddleCatch,
    ::testing::Values(
        //       kind size speed lives fire  laser  bk  lost   clear  count balls guns
        CatchCase{1, 3, 1.0, 2, false, false, 4, true, false, 1, 0, 0},
        CatchCase{2, 2, 1.0, 2, false, false, 4, false, false, 1, 0, 0},
        CatchCase{3, 4, 1.0, 2, false, false, 4, false, false, 1, 0, 0},
        CatchCase{4, 3, -3.0, 2, false, false, 4, false, false, 1, 0, 0},
        CatchCase{5, 3, 1.0, 3, false, false, 4, false, false, 1, 0, 0},
        CatchCase{6, 3, 1.0, 2, true, true, 4, false, false, 1, 0, 0},
        CatchCase{7, 3, 1.0, 2, false, false, 3, false, false, 1, 0, 0},
        CatchCase{8, 3, 6.0, 2, false, false, 4, false, false, 1, 0, 0},
        CatchCase{9, 3, 1.0, 2, false, false, 2, false, false, 1, 0, 0},
        CatchCase{10, 3, 1.0, 2, false, false, 4, false, false, 2, 1, 0},
        CatchCase{11, 3, 1.0, 2, true, true, 4, false, false, 1, 0, 2},
        CatchCase{12, 3, 1.0, 2, false, false, 4, false, true, 1, 0, 0}),
    [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

TEST(Paddle, SizeBonusesStopAtTheEnds) {
  struct Case {
    int kind;
    std::int32_t from, to;
  };
  for (const Case& c : {Case{2, 1, 1}, Case{3, 5, 5}, Case{2, 2, 1}, Case{3, 4, 5}}) {
    Playfield g;
    Baseline(g);
    g.S().PaddleSize = c.from;
    Catch(g, c.kind);
    EXPECT_EQ(g.S().PaddleSize, c.to) << c.kind << " at " << c.from;
    EXPECT_EQ(g.S().Score, 100 + 2 * c.kind);
  }
}

TEST(Paddle, SecondLaserBonusAddsASecondPair) {
  Playfield g;
  Baseline(g);
  Catch(g, 11);
  g.form.Game().Sprites().SweepDead();  // as the frame does after the pass
  Catch(g, 11);
  const auto guns = g.All<TPulSprite>();
  ASSERT_EQ(guns.size(), 4u);
  EXPECT_EQ(guns[2]->Role, 1);
  EXPECT_EQ(guns[3]->Role, 2);
  // Both pairs ride at the same places from their first move step.
  for (TPulSprite* gun : guns) gun->MoveStep(10);
  EXPECT_DOUBLE_EQ(guns[0]->X, guns[2]->X);
  EXPECT_DOUBLE_EQ(guns[1]->X, guns[3]->X);
}

TEST(Paddle, MoveStepFollowsPositionAndSize) {
  Playfield g;
  g.S().PaddleX = 123;
  g.S().PaddleSize = 5;
  TPlayerSprite& paddle = g.Paddle();
  const int height = paddle.Height;
  paddle.MoveStep(10);
  EXPECT_DOUBLE_EQ(paddle.X, 123);
  EXPECT_DOUBLE_EQ(paddle.Y, 515);
  EXPECT_EQ(paddle.Image->Name(), "pod5");
  EXPECT_EQ(paddle.Width, kPaddleWidths[4]);
  EXPECT_EQ(paddle.Height, height);
}

TEST(Paddle, CatchesNothingOnTheMenu) {
  Playfield g;
  Baseline(g);
  g.S().GameMode = ModeMenu;
  TBonSprite& bonus = Catch(g, 5);
  EXPECT_FALSE(bonus.Deaded);
  EXPECT_EQ(g.S().Lives, 2);
  EXPECT_EQ(g.S().Score, 100);
}

TEST(Paddle, DestroysATouchedBrickAndScoresItOnce) {
  Playfield g;
  g.PlacePaddle(300);
  TMonoSprite& brick = g.AddBrick(4, 0, 2);
  brick.Y = 505;  // overlaps the paddle's top rows
  g.Paddle().MoveStep(10);
  g.Paddle().MoveStep(10);
  EXPECT_TRUE(brick.Deaded);
  EXPECT_EQ(g.S().Score, 7);
  EXPECT_EQ(g.S().BricksCleared, 1);
  EXPECT_EQ(g.fake.audio.Count("snd"), 1);
}

TEST(Paddle, LeavesBallsAndShotsToTheirOwnHandlers) {
  Playfield g;
  g.PlacePaddle(300);
  g.S().LaserArmed = true;
  TsharSprite& ball = g.AddBall(340, 508, 0.3);
  auto& bullet = g.form.Game().Spawn<TPulSprite>();
  bullet.Image = &g.form.Game().ImageList().Find("b14");
  bullet.Width = kBulletWidth;
  bullet.Height = kBulletHeight;
  bullet.X = 360;
  bullet.Y = 510;
  EXPECT_EQ(g.Paddle().CheckCollisions(), 2);
  EXPECT_DOUBLE_EQ(ball.Angle, 0.3);
  EXPECT_DOUBLE_EQ(g.S().BallSpeed, 1.0);
  EXPECT_FALSE(ball.Deaded);
  EXPECT_FALSE(bullet.Deaded);
  EXPECT_EQ(g.S().Score, 0);
}

}  // namespace
}  // namespace tessaril::testing
