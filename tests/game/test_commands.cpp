// The player's keys and mouse.
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/support/TestGame.h"

namespace tessaril::testing {
namespace {

// The first Escape abandons the game by zeroing the lives and raising LifeLost and ClearField, and
// it already puts the mode back to ModeMenu. The second press therefore takes the menu's branch
// and closes the form.
TEST(Keys, EscapeClosesOnTheMenuAndLeavesAGameOtherwise) {
  TestGame g;
  g.S().GameMode = ModeInPlay;
  g.S().Lives = 2;
  g.form.FormKeyDown(kKeyEscape, false);
  EXPECT_FALSE(g.form.Closed());
  EXPECT_EQ(g.S().Lives, 0);
  EXPECT_TRUE(g.S().LifeLost);
  EXPECT_TRUE(g.S().ClearField);
  EXPECT_EQ(g.S().GameMode, ModeMenu);
  g.form.FormKeyDown(kKeyEscape, false);
  EXPECT_TRUE(g.form.Closed());
}

TEST(Keys, EscapeWhilePausedDoesNothing) {
  TestGame g;
  g.S().GameMode = ModeInPlay;
  g.S().Lives = 2;
  g.form.FormKeyPress("p");
  g.form.RunOnePass();  // the panel shows
  g.form.FormKeyDown(kKeyEscape, false);
  EXPECT_EQ(g.S().Lives, 2);
  EXPECT_EQ(g.S().GameMode, ModeInPlay);
  // The mode is forced to the menu while the pause still holds, so both of Escape's actions,
  // leaving a game and closing, are shown to be blocked.
  g.S().GameMode = ModeMenu;
  g.form.FormKeyDown(kKeyEscape, false);
  EXPECT_FALSE(g.form.Closed());
}

TEST(Keys, CheatsWorkOnlyAfterZero) {
  // A row's predicate must be false in the state set up below and true after the cheat, so it has
  // to test a value that the setup doesn't already give: Lives goes from 3 to 4, BallCount from 1
  // to 2.
  struct Case {
    const char* key;
    std::function<bool(const GameState&)> done;
  };
  const std::vector<Case> cases = {
      {"9", [](const GameState& s) { return s.ClearAllBricks; }},
      {"7", [](const GameState& s) { return s.LaserArmed; }},
      {"1", [](const GameState& s) { return s.PaddleSize == 1; }},
      {"5", [](const GameState& s) { return s.PaddleSize == 5; }},
      {"6", [](const GameState& s) { return s.Lives == 4; }},
      {"8", [](const GameState& s) { return s.FireBall; }},
      {"=", [](const GameState& s) { return s.BallCount == 2; }},
  };
  // A fresh game for each row keeps the unlocking "0" of one case from leaking into the next.
  for (const Case& c : cases) {
    TestGame g;
    g.S().GameMode = ModeInPlay;
    g.S().Lives = 3;
    g.S().BallCount = 1;
    g.form.FormKeyPress(c.key);
    EXPECT_FALSE(c.done(g.S())) << c.key << " before the cheat key";
    g.form.FormKeyPress("0");
    EXPECT_TRUE(g.S().CheatUsed);
    g.form.FormKeyPress(c.key);
    EXPECT_TRUE(c.done(g.S())) << c.key;
  }
}

TEST(Keys, ExtraBallCheatCreatesABallAtTheLastBallPosition) {
  TestGame g;
  g.S().GameMode = ModeInPlay;
  g.S().BallX = 300;
  g.S().BallY = 200;
  g.form.FormKeyPress("0");
  g.form.FormKeyPress("=");
  const auto balls = g.All<TsharSprite>();
  ASSERT_EQ(balls.size(), 1u);
  // The new ball stands 5 pixels right of and below the stored position: 300 + 5 and 200 + 5.
  EXPECT_EQ(balls[0]->X, 305.0);
  EXPECT_EQ(balls[0]->Y, 205.0);
  EXPECT_EQ(balls[0]->Z(), 2);
}

TEST(Keys, OnlyLowerCasePPauses) {
  TestGame g;
  // The Cyrillic letters share the P key on a Russian layout, so pausing goes by the character
  // typed and not by the key's place.
  for (const char* other : {"P", "з", "З"}) {
    g.form.FormKeyPress(other);
    EXPECT_TRUE(g.form.Game().DXTimer().Enabled()) << other;
  }
  g.form.FormKeyPress("p");
  EXPECT_FALSE(g.form.Game().DXTimer().Enabled());
  g.form.FormKeyPress("p");
  EXPECT_TRUE(g.form.Game().DXTimer().Enabled());
}

// Both characters flip the same flag: the first turns the overlay on, the second turns it off
// again.
TEST(Keys, DebugOverlayToggles) {
  TestGame g;
  g.form.FormKeyPress("`");
  EXPECT_TRUE(g.S().DebugOverlay);
  g.form.FormKeyPress("~");
  EXPECT_FALSE(g.S().DebugOverlay);
}

TEST(Keys, SecretLevelFromTheMenuKeepsScoreAndLives) {
  TestGame g;
  g.WriteLevel(100, {{0, 0, 9}, {1, 0, 8}});
  // A new game would reset these to 0 and 3, so odd values that survive prove the key enters the
  // level without that reset.
  g.S().Score = -1000;
  g.S().Lives = -1;
  g.form.FormKeyPress("_");
  EXPECT_EQ(g.S().GameMode, ModeIntro);
  EXPECT_EQ(g.S().LevelNo, 100);
  EXPECT_EQ(g.S().LevelGoal, 2);
  EXPECT_EQ(g.S().Score, -1000);
  EXPECT_EQ(g.S().Lives, -1);
  EXPECT_EQ(g.All<TMonoSprite>().size(), 2u);
  EXPECT_EQ(g.All<TsharSprite>().size(), 1u);
}

// The pointer's 0 to 800 is scaled to the paddle's free travel, 800 less its width. At size 3 the
// width is 100, so x = 400 gives 400 * 700 / 800 = 350. Results are whole pixels: at size 5, x = 1
// moves less than one pixel and gives 0.
TEST(Mouse, MovingMapsTheWholeWidthOntoThePaddleRange) {
  TestGame g;
  struct Case {
    int size, x;
    double paddleX;
  };
  for (const Case c :
       {Case{3, 400, 350}, Case{3, 0, 0}, Case{3, 800, 700}, Case{1, 799, 739}, Case{5, 1, 0}}) {
    g.S().PaddleSize = c.size;
    g.form.DXDrawMouseMove(c.x);
    EXPECT_EQ(g.S().PaddleX, c.paddleX) << c.size << " " << c.x;
  }
}

TEST(Mouse, AClickOnTheMenuStartsAGameWithTheBallMoving) {
  TestGame g;
  g.WriteLevel(1, {{0, 0, 1}, {1, 1, 2}, {2, 2, 5}});
  // Sets CheatUsed first, so that the check below shows a new game clearing it.
  g.form.FormKeyPress("0");
  g.form.DXDrawMouseDown();
  const GameState& s = g.S();
  EXPECT_EQ(s.GameMode, ModeInPlay);
  EXPECT_FALSE(s.CheatUsed);
  EXPECT_EQ(s.Score, 0);
  EXPECT_EQ(s.Lives, 3);
  EXPECT_EQ(s.LevelNo, 1);
  EXPECT_EQ(s.LevelGoal, 3);
  EXPECT_EQ(s.PaddleSize, 3);
  EXPECT_EQ(s.BallCount, 1);
  EXPECT_EQ(s.BallSpeed, 1.0);
  EXPECT_TRUE(g.form.Game().Timer2().Enabled());
  EXPECT_EQ(g.All<TsharSprite>().size(), 1u);
}

TEST(Mouse, LaserVolleyFiresTwoBulletsOncePerTimer3Tick) {
  TestGame g;
  g.S().GameMode = ModeInPlay;
  g.S().LaserArmed = true;
  g.S().ShotReady = true;
  g.S().PaddleX = 200;
  g.form.DXDrawMouseDown();
  auto shots = g.All<TPulSprite>();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0]->X, 190.0);
  EXPECT_EQ(shots[1]->X, 295.0);  // PaddleX + 100 - 5
  EXPECT_EQ(shots[0]->Y, 510.0);
  EXPECT_EQ(shots[0]->Role, 3);
  EXPECT_EQ(shots[0]->Width, kBulletWidth);
  EXPECT_EQ(g.fake.audio.Count("las"), 2);
  EXPECT_EQ(g.fake.forceFeedback.pulses, 2);
  // The volley uses up ShotReady, so the second click, with the flag still down, adds no bullets
  // to the two already there.
  EXPECT_FALSE(g.S().ShotReady);
  g.form.DXDrawMouseDown();
  EXPECT_EQ(g.All<TPulSprite>().size(), 2u);
}

TEST(Mouse, AClickDuringTheIntroServesAFreshBallAndLaunches) {
  TestGame g;
  g.WriteLevel(100, {{0, 0, 1}});
  g.form.FormKeyPress("-");
  // The pointer stays usable after the click because a dead sprite is kept until a frame sweeps
  // it, and no frame runs here. Live then counts only the replacement ball.
  TsharSprite* first = g.All<TsharSprite>().back();
  g.form.DXDrawMouseDown();
  EXPECT_EQ(g.S().GameMode, ModeInPlay);
  EXPECT_TRUE(first->Deaded);
  EXPECT_EQ(g.Live<TsharSprite>().size(), 1u);
}

}  // namespace
}  // namespace tessaril::testing
