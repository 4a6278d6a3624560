// Shots: laser guns riding on the paddle's ends above everything, bullets flying up through
// the bricks they overlap, and both dying once the laser is disarmed.
#include <gtest/gtest.h>

#include "tests/game/Playfield.h"

namespace tessaril::testing {
namespace {

// Role 3 makes a bullet, with picture b14 at depth 2; other roles make a gun, with b13 at depth 5.
// The size comes from the picture, so the picture must be set first.
TPulSprite& AddShot(Playfield& g, int role, double x, double y) {
  auto& shot = g.form.Game().Spawn<TPulSprite>();
  shot.Role = role;
  shot.Image = &g.form.Game().ImageList().Find(role == 3 ? "b14" : "b13");
  shot.Width = shot.Image->Width();
  shot.Height = shot.Image->Height();
  shot.X = x;
  shot.Y = y;
  shot.SetZ(role == 3 ? 2 : 5);
  return shot;
}

TEST(Shots, GunsRideThePaddleEndsAboveEverything) {
  Playfield g;
  g.S().LaserArmed = true;
  g.S().PaddleX = 300;
  g.S().PaddleSize = 4;  // 120 wide
  // Both guns start at the same spot away from the paddle and at depth 5, so the places and the
  // depth of 20 checked below can only come from MoveStep.
  TPulSprite& left = AddShot(g, 1, 205, 305);
  TPulSprite& right = AddShot(g, 2, 205, 305);
  left.MoveStep(10);
  right.MoveStep(10);
  EXPECT_DOUBLE_EQ(left.X, 290);
  EXPECT_DOUBLE_EQ(right.X, 300 + 120 - 10);
  EXPECT_DOUBLE_EQ(left.Y, 510);
  EXPECT_DOUBLE_EQ(right.Y, 510);
  EXPECT_EQ(left.Z(), 20);
  EXPECT_EQ(right.Z(), 20);
  EXPECT_EQ(left.Image->Name(), "b13");
  EXPECT_FALSE(left.Deaded);
  EXPECT_FALSE(right.Deaded);
}

TEST(Shots, DisarmedLaserKillsGunsAndBulletsAtTheirNextStep) {
  Playfield g;
  g.S().LaserArmed = false;
  TPulSprite& gun = AddShot(g, 1, 205, 305);
  TPulSprite& bullet = AddShot(g, 3, 300, 300);
  // MoveStep is called directly, without a whole frame that would sweep and free dead sprites, so
  // Deaded can still be read through these references.
  gun.MoveStep(10);
  bullet.MoveStep(10);
  EXPECT_TRUE(gun.Deaded);
  EXPECT_TRUE(bullet.Deaded);
  EXPECT_DOUBLE_EQ(bullet.Y, 292.5) << "the step goes on after MarkDead";
}

TEST(Shots, BulletFliesUpAndDiesTheStepAfterLeavingTheTop) {
  Playfield g;
  g.S().LaserArmed = true;
  TPulSprite& bullet = AddShot(g, 3, 300, 3);
  bullet.MoveStep(10);
  // One step of 10 lifts the bullet 7.5: 3 - 7.5 = -4.5. It is already past the top but lives
  // until the next step.
  EXPECT_DOUBLE_EQ(bullet.Y, -4.5);
  EXPECT_EQ(bullet.Image->Name(), "b14");
  EXPECT_FALSE(bullet.Deaded);
  bullet.MoveStep(10);
  EXPECT_TRUE(bullet.Deaded);
}

TEST(Shots, BulletDestroysEveryBrickItOverlapsInOnePass) {
  Playfield g;
  g.S().LaserArmed = true;
  TMonoSprite& a = g.AddBrick(0, 5, 2);  // x 100 .. 149
  TMonoSprite& b = g.AddBrick(1, 5, 6);  // x 150 .. 199
  TMonoSprite& far = g.AddBrick(3, 5, 2);
  TPulSprite& bullet = AddShot(g, 3, 148, 170);
  // A lag of 0 keeps the bullet at x 148, where it straddles the edge between a, ending at 149,
  // and b, starting at 150.
  bullet.MoveStep(0);
  EXPECT_TRUE(a.Deaded);
  EXPECT_TRUE(b.Deaded);
  EXPECT_FALSE(far.Deaded);
  EXPECT_TRUE(bullet.Deaded);
  EXPECT_EQ(g.S().BricksCleared, 2);
  // Both bricks score, so the pass goes on after the first hit: 7 + 19 = 26.
  EXPECT_EQ(g.S().Score, 7 + 19);
}

TEST(Shots, BulletPassesBricksAlreadyHitAndGunsHitNothing) {
  Playfield g;
  g.S().LaserArmed = true;
  g.S().PaddleX = 300;
  TMonoSprite& hit = g.AddBrick(0, 5, 2);
  BrickHit(hit);
  TPulSprite& bullet = AddShot(g, 3, 120, 170);
  bullet.MoveStep(0);
  EXPECT_FALSE(bullet.Deaded);

  // A gun sits at the paddle's left end; a brick placed over that spot is left alone.
  TMonoSprite& brick = g.AddBrick(0, 0, 2);
  brick.X = 290;
  brick.Y = 500;
  TPulSprite& gun = AddShot(g, 1, 0, 0);
  gun.MoveStep(10);
  EXPECT_FALSE(brick.Deaded);
  EXPECT_FALSE(gun.Deaded);
  // The one cleared brick is from the direct BrickHit call above; neither the bullet nor the gun
  // added to it.
  EXPECT_EQ(g.S().BricksCleared, 1);
}

}  // namespace
}  // namespace tessaril::testing
