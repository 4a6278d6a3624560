// The ball: flight, walls and corners, the open floor, lost balls, the end of a turn, game over
// with the record entry, level completion, and its bounces off bricks and the paddle.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "tests/game/Playfield.h"

namespace tessaril::testing {
namespace {

constexpr double kHalfPi = kPi / 2;

// A ball step with move count 0 does not move the ball, so the wall rules act on the position
// the test sets.
struct WallCase {
  // Angles are in radians: 0 points straight down the screen and pi/2 to the right, so a negative
  // cosine means the ball is rising.
  std::string name;
  double x, y, angle;
  std::deque<double> reals;  // r values, in the order the rules draw them
  double wantX, wantY, wantAngle;
  // Number of walls bounced off. Each one makes a pop, a force-feedback pulse and a speed gain of
  // 0.01, while a corner turn makes none of these.
  int wantPops;
};

class BallWalls : public ::testing::TestWithParam<WallCase> {};

TEST_P(BallWalls, BouncesTurnsAndPlaces) {
  const WallCase& c = GetParam();
  Playfield g;
  // The queue is filled once the playfield stands, so only the ball's step can draw from it.
  g.random.reals = c.reals;
  TsharSprite& ball = g.AddBall(c.x, c.y, c.angle);
  ball.MoveStep(0);
  EXPECT_DOUBLE_EQ(ball.X, c.wantX);
  EXPECT_DOUBLE_EQ(ball.Y, c.wantY);
  EXPECT_NEAR(ball.Angle, c.wantAngle, 1e-12);
  EXPECT_EQ(g.Pops(), c.wantPops);
  EXPECT_EQ(g.fake.forceFeedback.pulses, c.wantPops);
  EXPECT_DOUBLE_EQ(g.S().BallSpeed, 1.0 + 0.01 * c.wantPops);
  EXPECT_TRUE(g.random.reals.empty()) << "every r is drawn where it is used, and only there";
  EXPECT_FALSE(ball.Deaded);
}

const double kTurnQuarter = 1.25 * kHalfPi;   // (r + 1) x pi/2 with r = 0.25
const double kCornerA = 2.0 + 1.5 * kHalfPi;  // top-right corner turn with r = 0.5

// A side wall turns the angle a into 2 pi - a and the top wall into pi - a, each plus (r - 0.5) x
// 0.1: r = 0.7 adds 0.02 and r = 0.2 takes 0.03 off. In the top-right corner the three rules run
// in turn: the corner makes 2.0 into kCornerA, the right wall mirrors that, and the top wall
// mirrors the result, for two pops. Beyond the right edge, or below the field at the left one, the
// wall bounces no longer apply.
INSTANTIATE_TEST_SUITE_P(
    Cases, BallWalls,
    ::testing::Values(
        WallCase{"RightWallAtWminus20", 780, 300, 1.0, {0.7}, 779, 300, 2 * kPi - 1.0 + 0.02, 1},
        WallCase{"RightWallDeep", 795, 300, 1.0, {0.5}, 779, 300, 2 * kPi - 1.0, 1},
        WallCase{"JustLeftOfRightMargin", 779.9, 300, 1.0, {}, 779.9, 300, 1.0, 0},
        WallCase{"LeftWallAtZero", 0, 300, 4.0, {0.5}, 1.0, 300, 2 * kPi - 4.0, 1},
        WallCase{"LeftWallBeyond", -7.5, 300, 4.0, {0.0}, 1.0, 300, 2 * kPi - 4.0 - 0.05, 1},
        WallCase{"TopWall", 400, 0, 2.5, {0.2}, 400, 1.0, kPi - 2.5 - 0.03, 1},
        WallCase{"TopLeftCornerOnlyTurns", 0, 0, 3.5, {0.25}, 0, 0, 3.5 + kTurnQuarter, 0},
        WallCase{"TopRightCornerTurnsThenRightAndTop",
                 785,
                 -2,
                 2.0,
                 {0.5, 0.5, 0.5},
                 779,
                 1.0,
                 kPi - (2 * kPi - kCornerA),
                 2},
        WallCase{"BeyondRightAndTopOnlyTurns", 805, 0, 2.0, {0.5}, 805, 0, kCornerA, 0},
        WallCase{"BeyondLeftAndBottomSkipsWalls", 0, 600, 4.0, {}, 0, 600, 4.0, 0},
        WallCase{"OpenFloorBelowH", 400, 610, 0.3, {}, 400, 610, 0.3, 0},
        WallCase{"StillInPlayAtHplus20", 400, 620, 0.3, {}, 400, 620, 0.3, 0}),
    [](const auto& info) { return info.param.name; });

// The cases fit a step of (4 + 0.8 x speed) x lag / 10: speed 6 with lag 10 gives 8.8, and speed 1
// with lag 25 gives 12. A negative speed of -3 still moves the ball forward, by 1.6.
TEST(Ball, FlightStepScalesWithSpeedAndLag) {
  struct Case {
    double speed;
    int lag;
    double dx;
  };
  for (const Case& c :
       {Case{1.0, 10, 4.8}, Case{6.0, 10, 8.8}, Case{-3.0, 10, 1.6}, Case{1.0, 25, 12.0}}) {
    Playfield g;
    g.S().BallSpeed = c.speed;
    // The fractions show that BallX and BallY drop them: 400.7 is stored as 400, not 401. At pi/2
    // the whole step goes into X.
    TsharSprite& ball = g.AddBall(400.7, 200.2, kHalfPi);
    ball.MoveStep(c.lag);
    EXPECT_NEAR(ball.X, 400.7 + c.dx, 1e-9) << c.speed << " " << c.lag;
    EXPECT_NEAR(ball.Y, 200.2, 1e-9);
    // Taken before this step's motion.
    EXPECT_EQ(g.S().BallX, 400);
    EXPECT_EQ(g.S().BallY, 200);
  }
}

TEST(Ball, EveryStepReseedsFromTheClock) {
  Playfield g;
  TsharSprite& ball = g.AddBall(400, 200, 1.0);
  // Setting up the playfield may have seeded already, so only the growth from here counts.
  const int seeds = g.random.seeds;
  ball.MoveStep(10);
  ball.MoveStep(10);
  EXPECT_EQ(g.random.seeds, seeds + 2);
}

TEST(Ball, SpeedCapIsPassedOnceByAtMostOneStep) {
  Playfield g;
  // The first bounce finds 5.995, still under 6.0, and adds the full 0.01. The second finds 6.005
  // and adds nothing, though it still pops.
  g.S().BallSpeed = 5.995;
  TsharSprite& ball = g.AddBall(790, 300, 1.0);
  ball.MoveStep(0);
  EXPECT_NEAR(g.S().BallSpeed, 6.005, 1e-12);
  // The first bounce left the ball at 779, clear of the wall, so it is put back for a second one.
  // The wall rule goes by position: it acts although the ball is already heading left.
  ball.X = 790;
  ball.MoveStep(0);
  EXPECT_NEAR(g.S().BallSpeed, 6.005, 1e-12);
  EXPECT_EQ(g.Pops(), 2);
}

// The speed-up stops at the first speed at or above the top, 6.0: one below it still gains
// 0.01 and ends a little above; at the top (the fast ball's) or over it, nothing. From the
// serve, bounce after bounce, it comes to rest on the first step at or above the top.
TEST(Ball, TheSpeedUpStopsAtTheFirstSpeedAtOrAboveTheTop) {
  // The largest double under 6.0. It prints as 6 at ordinary precision, hence the hexfloat trace
  // below.
  const double below = std::nextafter(6.0, 0.0);
  struct Case {
    double from, to;
  };
  for (const Case& c : {Case{below, below + 0.01}, Case{5.99, 5.99 + 0.01}, Case{6.0, 6.0},
                        Case{6.0 + 0.005, 6.0 + 0.005}, Case{1.0, 1.0 + 0.01}}) {
    SCOPED_TRACE(::testing::Message() << std::hexfloat << c.from);
    Playfield g;
    g.S().BallSpeed = c.from;
    TsharSprite& ball = g.AddBall(790, 300, 1.0);  // into the right wall
    ball.MoveStep(0);
    // Without a bounce the speed would stay put anyway, so the cases at or over the top would pass
    // without testing the limit.
    ASSERT_EQ(g.Pops(), 1);
    // An exact comparison works because the expected values are written as the same sum, from +
    // 0.01, and so round alike.
    EXPECT_EQ(g.S().BallSpeed, c.to);
  }
  Playfield g;
  TsharSprite& ball = g.AddBall(400, 300, 1.0);
  TsharSprite& other = g.AddBall(405, 305, 2.0);
  bool done = true;
  std::vector<double> speeds{g.S().BallSpeed};
  // Going from 1.0 to 6.0 in steps of 0.01 takes about 500 contacts; the other hundred or so show
  // that the speed then stays where it is.
  for (int contact = 0; contact < 600; ++contact) {
    ball.HandleCollision(other, done);
    // Only changes are kept, so the last two entries are the final speed under the top and the one
    // the ball rests at.
    if (g.S().BallSpeed != speeds.back()) speeds.push_back(g.S().BallSpeed);
  }
  ASSERT_GE(speeds.size(), 2u);
  EXPECT_GE(speeds.back(), 6.0);
  EXPECT_LT(speeds[speeds.size() - 2], 6.0) << "it stops at the first one at or above";
  EXPECT_LT(speeds.back(), 6.01);
}

TEST(Ball, AnyContactSpeedsUp) {
  Playfield g;
  TsharSprite& ball = g.AddBall(400, 300, 1.0);
  TsharSprite& other = g.AddBall(405, 305, 2.0);
  TBonSprite& bonus = g.AddBonus(395, 295, 3);
  // Calling the handler directly makes exactly one contact per call, whatever the positions.
  // Touching another ball or a bonus changes the shared speed but not the angle, and leaves the
  // bonus for something else to collect.
  bool done = true;
  ball.HandleCollision(other, done);
  ball.HandleCollision(bonus, done);
  EXPECT_TRUE(done);
  EXPECT_DOUBLE_EQ(g.S().BallSpeed, 1.02);
  EXPECT_DOUBLE_EQ(ball.Angle, 1.0);
  EXPECT_FALSE(bonus.Deaded);
}

TEST(Ball, WaitingBallRidesThePaddleAndMenuRemovesIt) {
  for (std::int32_t mode : {ModeHeld, ModeIntro}) {
    Playfield g;
    g.S().GameMode = mode;
    g.S().PaddleX = 222;
    TsharSprite& ball = g.AddBall(10, 300, 1.0);
    ball.MoveStep(10);
    // 287 is PaddleX 222 plus 65. Only X follows the paddle; Y stays as set, even with a lag of
    // 10.
    EXPECT_DOUBLE_EQ(ball.X, 287);
    EXPECT_DOUBLE_EQ(ball.Y, 300);
    EXPECT_FALSE(ball.Deaded);
  }
  Playfield g;
  g.S().GameMode = ModeMenu;
  TsharSprite& ball = g.AddBall(400, 300, 1.0);
  ball.MoveStep(10);
  EXPECT_TRUE(ball.Deaded);
  EXPECT_DOUBLE_EQ(ball.X, 400);
}

TEST(Ball, FireBallLeavesOneSparkInTheFirstFreeSlotAndShowsShar4) {
  Playfield g;
  g.S().FireBall = true;
  // Slot 0 is taken because its age is not zero, so the spark must go to slot 1.
  g.S().SparkAge[0] = 40;
  // Offsets added to the rounded ball position: 100 + 3 = 103 across and 202 + 7 = 209 down.
  g.random.ints = {3, 7};
  TsharSprite& ball = g.AddBall(100.5, 201.5, 1.0);
  ball.MoveStep(0);
  // Rounded to nearest, ties to even: 100.5 -> 100, 201.5 -> 202.
  EXPECT_EQ(g.S().SparkX[1], 103);
  EXPECT_EQ(g.S().SparkY[1], 209);
  EXPECT_EQ(g.S().SparkAge[1], 1);
  EXPECT_EQ(g.S().SparkAge[2], 0);
  EXPECT_EQ(g.S().BallKind, 4);
  EXPECT_EQ(ball.Image->Name(), "shar4");

  g.S().SparkAge.fill(9);
  ball.MoveStep(0);
  for (int age : g.S().SparkAge) EXPECT_EQ(age, 9);  // no free slot, no spark

  // Kind and picture are chosen anew on each step, so switching the flag off takes effect at the
  // next one.
  g.S().FireBall = false;
  ball.MoveStep(0);
  EXPECT_EQ(g.S().BallKind, 1);
  EXPECT_EQ(ball.Image->Name(), "shar1");
}

TEST(Ball, ClearFieldTurnsTheModeToClearing) {
  Playfield g;
  g.S().ClearField = true;
  // Starting in the held mode shows that ClearField is dealt with first; otherwise the ball would
  // jump to the paddle.
  g.S().GameMode = ModeHeld;
  TsharSprite& ball = g.AddBall(10, 300, 1.0);
  ball.MoveStep(10);
  EXPECT_EQ(g.S().GameMode, ModeClearing);
  EXPECT_DOUBLE_EQ(ball.X, 10);  // neither held nor moved
  EXPECT_DOUBLE_EQ(ball.Y, 300);
}

TEST(Ball, OneOfTwoBallsLostTakesNoLifeTheLastOneDoes) {
  Playfield g;
  g.S().BallCount = 2;
  g.S().PaddleSize = 5;
  // Half a pixel past 620, the last height at which a ball still counts as in play.
  TsharSprite& first = g.AddBall(400, 620.5, 0.2);
  TsharSprite& second = g.AddBall(300, 300, 0.2);
  first.MoveStep(0);
  EXPECT_TRUE(first.Deaded);
  // A lost ball is also moved up to Y 100, well away from the floor.
  EXPECT_DOUBLE_EQ(first.Y, 100);
  EXPECT_EQ(g.S().BallCount, 1);
  EXPECT_FALSE(g.S().LifeLost);
  EXPECT_EQ(g.S().Lives, 3);

  // Switched off beforehand so that finding it enabled afterwards proves the serve turned it on.
  g.form.Game().Timer2().SetEnabled(false, 0);
  second.Y = 640;
  second.MoveStep(0);
  EXPECT_TRUE(second.Deaded);
  EXPECT_EQ(g.S().Lives, 2);
  // The flag is down again by the time the step returns, because losing the life and serving the
  // next ball both happen inside it.
  EXPECT_FALSE(g.S().LifeLost);
  EXPECT_EQ(g.S().GameMode, ModeHeld);
  // A lost life also takes the paddle from size 5 back to 3.
  EXPECT_EQ(g.S().PaddleSize, 3);
  EXPECT_EQ(g.S().BallCount, 1);
  EXPECT_TRUE(g.form.Game().Timer2().Enabled());
  const auto live = g.Live<TsharSprite>();
  ASSERT_EQ(live.size(), 1u);
  // The ball is 10 high, so this puts its bottom edge exactly on the paddle's top.
  EXPECT_DOUBLE_EQ(live[0]->Y, g.S().PaddleY - 10);
}

// The last ball lost with one spare life left: the turn goes on with a ball served on the
// paddle. With none left, the game is over: the menu, and the record entry for a score the
// table takes.
TEST(Ball, TheLastBallLostWithASpareLifeGoesOnWithNoneTheGameEnds) {
  struct Case {
    std::int32_t lives;
    bool goesOn;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.lives);
    Playfield g;
    g.S().Lives = c.lives;
    g.S().Score = 50;
    // The fifth score is 10, so a score of 50 earns a place and the dialog must run when the game
    // ends. With a life to spare it must not, however good the score.
    g.S().RecordScores = {900, 800, 700, 600, 10};
    g.AddBall(400, 630, 0.2);
    // A whole frame is run instead of a bare ball step, so the outcome also has to survive the
    // rest of the frame's work.
    g.Frame();
    EXPECT_EQ(g.S().Lives, c.goesOn ? 0 : -1);
    EXPECT_EQ(g.S().GameMode, c.goesOn ? ModeHeld : ModeMenu);
    EXPECT_EQ(g.Live<TsharSprite>().size(), c.goesOn ? 1u : 0u);
    EXPECT_EQ(g.fake.recordDialog.runs, c.goesOn ? 0 : 1);
    g.Frames(5);
    EXPECT_EQ(g.S().GameMode, c.goesOn ? ModeHeld : ModeMenu) << "and stays so";
    EXPECT_EQ(g.S().Lives, c.goesOn ? 0 : -1);
  }
}

struct GameOverCase {
  std::string name;
  bool cheat;
  // The score to beat: fifth is the lowest entry of the table.
  std::int32_t score, fifth;
  int wantDialogs;
};

class BallGameOver : public ::testing::TestWithParam<GameOverCase> {};

// Lives start at 0, so losing this ball takes them to -1, which ends the game. The ball step
// itself switches to the menu and opens the dialog; the frame run afterwards checks that clearing
// the field repeats neither the dialog nor the loss of a life.
TEST_P(BallGameOver, LastLifeEndsTheGameAndOffersTheRecordOnce) {
  const GameOverCase& c = GetParam();
  Playfield g;
  g.S().Lives = 0;
  g.S().Score = c.score;
  g.S().CheatUsed = c.cheat;
  g.S().RecordScores = {900, 800, 700, 600, c.fifth};
  TsharSprite& ball = g.AddBall(400, 630, 0.2);
  ball.MoveStep(10);
  EXPECT_EQ(g.S().GameMode, ModeMenu);
  EXPECT_EQ(g.S().Lives, -1);
  EXPECT_TRUE(g.S().LifeLost);
  EXPECT_TRUE(g.S().ClearField);
  EXPECT_TRUE(ball.Deaded);
  EXPECT_TRUE(g.Live<TsharSprite>().empty()) << "no serve after the last life";
  EXPECT_EQ(g.fake.recordDialog.runs, c.wantDialogs);
  if (c.wantDialogs == 1) {
    EXPECT_EQ(g.form.Game().ScoreCaption(), std::to_string(c.score));
  }

  // The frame loop's clearing pass runs the game-over branch once more; the entered score is
  // -1000 by then, so the dialog does not open a second time.
  g.Frame();
  EXPECT_EQ(g.fake.recordDialog.runs, c.wantDialogs);
  EXPECT_EQ(g.S().GameMode, ModeMenu);
  EXPECT_EQ(g.S().Lives, -1);
  EXPECT_FALSE(g.S().ClearField);
  // After the step the ball was only marked dead and still in the list; the frame is what takes it
  // out, so All can be used here instead of Live.
  EXPECT_TRUE(g.All<TsharSprite>().empty());
}

// The comparison is strict: 501 beats a fifth score of 500, an equal 500 does not. A game with a
// cheat used gets no dialog even at 5000.
INSTANTIATE_TEST_SUITE_P(Cases, BallGameOver,
                         ::testing::Values(GameOverCase{"AboveFifth", false, 501, 500, 1},
                                           GameOverCase{"EqualToFifth", false, 500, 500, 0},
                                           GameOverCase{"CheatUsed", true, 5000, 500, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(Ball, LevelCompletionAdvancesWrapsAndServes) {
  struct Case {
    std::int32_t from, to;
  };
  // Level 30 is the last, and any number from there on leads to level 1, as 100 shows.
  for (const Case& c : {Case{1, 2}, Case{29, 30}, Case{30, 1}, Case{100, 1}}) {
    Playfield g;
    // The next level is read during the ball step, so its file must exist by then. Its two records
    // become the new LevelGoal of 2.
    g.WriteLevel(c.to, {{0, 0, 2}, {1, 0, 2}});
    g.S().LevelNo = c.from;
    g.S().LevelGoal = 7;
    // Cleared bricks matching the goal is what completes the level; the ball needs no contact for
    // it.
    g.S().BricksCleared = 7;
    g.form.Game().Timer2().SetEnabled(false, 0);
    TsharSprite& other = g.AddBall(300, 300, 0.2);
    TsharSprite& ball = g.AddBall(400, 300, 0.2);
    ball.MoveStep(10);
    EXPECT_EQ(g.S().LevelNo, c.to) << c.from;
    EXPECT_EQ(g.S().GameMode, ModeIntro);
    EXPECT_EQ(g.S().LevelGoal, 2);
    EXPECT_EQ(g.S().BricksCleared, 0);
    EXPECT_EQ(g.Live<TMonoSprite>().size(), 2u);
    EXPECT_TRUE(ball.Deaded);
    EXPECT_TRUE(other.Deaded);
    // Both old balls are dead, so the one left alive is the new serve.
    EXPECT_EQ(g.Live<TsharSprite>().size(), 1u);
    EXPECT_TRUE(g.form.Game().Timer2().Enabled());
  }
}

// A 50 x 20 brick at (300, 160); the 10 x 10 ball touches it at various heights.
struct BrickCase {
  std::string name;
  int kind;
  double ballY, angle;
  bool fire;
  double wantAngle;
  // Whether the brick is destroyed. False does not mean a miss: the ball touches the brick in
  // every case and gains speed, but armour only cracks.
  bool wantHit;
};

class BallOnBrick : public ::testing::TestWithParam<BrickCase> {};

TEST_P(BallOnBrick, ReflectsScoresAndRemoves) {
  const BrickCase& c = GetParam();
  Playfield g;
  g.S().FireBall = c.fire;
  TMonoSprite& brick = g.AddBrick(4, 5, c.kind);
  ASSERT_DOUBLE_EQ(brick.X, 300);
  ASSERT_DOUBLE_EQ(brick.Y, 160);
  // At X 295 the ball reaches to 305, overlapping the brick's left 5 columns, so Y alone decides
  // which face counts as hit.
  TsharSprite& ball = g.AddBall(295, c.ballY, c.angle);
  // The queue must follow the order of the draws. A fire ball leaves its spark before the
  // collision, so the spark's two numbers go ahead of the three for the drop.
  if (c.fire) g.random.ints = {0, 0};  // the spark
  g.random.ints.push_back(80);         // the drop: a bonus, unless the brick is kind 4
  g.random.ints.push_back(2);          // its kind, 3
  g.random.ints.push_back(0);          // its fall speed, 1
  // Used when armour turns the ball: (0.5 + 1) x pi/2 is added to the angle.
  g.random.reals = {0.5};
  ball.MoveStep(0);

  EXPECT_NEAR(ball.Angle, c.wantAngle, 1e-12);
  EXPECT_DOUBLE_EQ(g.S().BallSpeed, 1.01);
  // A destroyed brick scores 3 x kind + 1, so kind 9 brings 28 points.
  EXPECT_EQ(g.S().Score, c.wantHit ? 3 * c.kind + 1 : 0);
  EXPECT_EQ(g.S().BricksCleared, c.wantHit ? 1 : 0);
  EXPECT_EQ(brick.Deaded, c.wantHit);
  EXPECT_EQ(g.fake.audio.Count("snd"), c.wantHit ? 1 : 0);
  const auto bonuses = g.All<TBonSprite>();
  if (c.wantHit) {
    EXPECT_FALSE(brick.Collisioned);
    ASSERT_EQ(bonuses.size(), 1u);
    EXPECT_EQ(bonuses[0]->Kind, 3);
    // The drop point is the ball's position on entry to the handler.
    EXPECT_DOUBLE_EQ(bonuses[0]->X, 295);
    EXPECT_DOUBLE_EQ(bonuses[0]->Y, c.ballY);
  } else {
    EXPECT_TRUE(bonuses.empty()) << "a brick that has just cracked drops nothing";
  }
}

// The brick spans Y 160 to 180. A ball at 176 is in the bottom band and mirrors vertically, pi -
// a; at 175 it is a side hit, 2 pi - a. At 151 the direction decides: falling (0.3) bounces off
// the top face, rising (3.0) counts as a side hit. A fire ball keeps its angle in both of its
// cases, but it cannot destroy armour in one hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, BallOnBrick,
    ::testing::Values(
        BrickCase{"SideHitMirrorsHorizontally", 2, 165, 1.0, false, 2 * kPi - 1.0, true},
        BrickCase{"BottomBandMirrorsVertically", 7, 176, 3.0, false, kPi - 3.0, true},
        BrickCase{"BelowTheBottomBandIsASideHit", 7, 175, 3.0, false, 2 * kPi - 3.0, true},
        BrickCase{"FallingOntoTheTopFaceBouncesBack", 9, 151, 0.3, false, kPi - 0.3, true},
        BrickCase{"RisingPastTheTopFaceIsASideHit", 9, 151, 3.0, false, 2 * kPi - 3.0, true},
        BrickCase{"FireBallPassesThrough", 3, 176, 3.0, true, 3.0, true},
        BrickCase{"ArmourCracksAndTurnsTheBall", 5, 165, 1.0, false, 1.0 + 1.5 * kHalfPi, false},
        BrickCase{"FireBallKeepsItsWayOffArmour", 5, 165, 1.0, true, 1.0, false}),
    [](const auto& info) { return info.param.name; });

TEST(Ball, ArmouredBrickPushesBackOneUnscaledStepAndCracks) {
  Playfield g;
  g.S().BallSpeed = 2.0;
  TMonoSprite& brick = g.AddBrick(4, 5, 5);
  TsharSprite& ball = g.AddBall(295, 165, 1.0);
  g.random.reals = {0.0};
  bool done = true;
  ball.HandleCollision(brick, done);
  EXPECT_TRUE(done);
  EXPECT_EQ(brick.Kind, 4);
  EXPECT_TRUE(brick.Collisioned);
  EXPECT_FALSE(brick.Deaded);
  // The ball goes back 7.0 along the angle it arrived with, 1.0, not the new one. No lag enters
  // into it, as the handler is called outside a step.
  EXPECT_DOUBLE_EQ(ball.X, 295 - std::sin(1.0) * 7.0);
  EXPECT_DOUBLE_EQ(ball.Y, 165 - std::cos(1.0) * 7.0);
  EXPECT_EQ(g.fake.audio.Count("morf"), 1);
  EXPECT_EQ(g.fake.forceFeedback.pulses, 1);
  // The next hit destroys the cracked brick and scores it as kind 4.
  ball.HandleCollision(brick, done);
  EXPECT_TRUE(brick.Deaded);
  // 3 x 4 + 1 = 13: the first hit scored nothing, and the second counts the kind the brick has
  // become, not the 5 it began as.
  EXPECT_EQ(g.S().Score, 13);
}

// The paddle at PaddleX 300 with "pod3", 100 wide: edge zones (300, 320) and (380, 400).
struct PaddleCase {
  std::string name;
  double x, y;
  // The turn comes first, so at the left zone 0.2 - 0.5 mirrors to pi + 0.3, up and to the left,
  // while the right zone gives pi - 0.7, up and to the right.
  double turn;  // added to Angle before the mirror
  double wantY;
};

class BallOnPaddle : public ::testing::TestWithParam<PaddleCase> {};

TEST_P(BallOnPaddle, MirrorsWithEdgeZonesAndSinkCorrection) {
  const PaddleCase& c = GetParam();
  Playfield g;
  // The expected heights in the cases are written for this paddle height, so a different one
  // should stop the test here.
  ASSERT_DOUBLE_EQ(g.S().PaddleY, 515);
  TPlayerSprite& paddle = g.PlacePaddle(300);
  TsharSprite& ball = g.AddBall(c.x, c.y, 0.2);
  bool done = true;
  ball.HandleCollision(paddle, done);
  EXPECT_NEAR(ball.Angle, kPi - (0.2 + c.turn), 1e-12);
  EXPECT_DOUBLE_EQ(ball.Y, c.wantY);
  EXPECT_DOUBLE_EQ(ball.X, c.x);
  EXPECT_DOUBLE_EQ(g.S().BallSpeed, 1.01);
}

// The ball's own X, its left edge, is what the zones are compared with, and their ends are not
// part of them: 300, 320, 380 and 400 all count as the middle. The lift applies only below PaddleY
// and not too deep: 520 is raised by 10 to 510, while 515 and 535 stay.
INSTANTIATE_TEST_SUITE_P(Cases, BallOnPaddle,
                         ::testing::Values(PaddleCase{"LeftZone", 310, 506, -0.5, 506},
                                           PaddleCase{"Middle", 350, 506, 0, 506},
                                           PaddleCase{"RightZone", 390, 506, 0.5, 506},
                                           PaddleCase{"AtPaddleXIsMiddle", 300, 506, 0, 506},
                                           PaddleCase{"LeftZoneEndIsMiddle", 320, 506, 0, 506},
                                           PaddleCase{"RightZoneStartIsMiddle", 380, 506, 0, 506},
                                           PaddleCase{"RightEndIsMiddle", 400, 506, 0, 506},
                                           PaddleCase{"SunkBallIsLifted", 350, 520, 0, 510},
                                           PaddleCase{"AtPaddleYNoLift", 350, 515, 0, 515},
                                           PaddleCase{"DeepNoLift", 350, 535, 0, 535}),
                         [](const auto& info) { return info.param.name; });

TEST(Ball, BouncesOffThePaddleThroughTheRealCollisionPass) {
  Playfield g;
  g.PlacePaddle(300);
  TsharSprite& ball = g.AddBall(345, 508, 0.1);  // overlaps the paddle's top 3 rows
  // With no motion the engine still has to find the overlap itself, so this covers the pictures
  // and the collision search that direct handler calls pass by.
  ball.MoveStep(0);
  EXPECT_NEAR(ball.Angle, kPi - 0.1, 1e-12);
  EXPECT_LT(std::cos(ball.Angle), 0) << "now rising";
}

TEST(Ball, ExtraBallAnglesAndPlace) {
  // The angles fit pi/2 x (1 - draw) / (1 + draw): draw 0 flies level to the right, 1 straight
  // down, and draw 4 gives -3/5 of pi/2, down and to the left. None of them rises.
  const double want[6] = {kHalfPi, 0, -kPi / 6, -kPi / 4, -3 * kPi / 10, -kPi / 3};
  for (int draw = 0; draw < 6; ++draw) {
    Playfield g;
    g.S().BallX = 200;
    g.S().BallY = 300;
    g.S().BallKind = 3;
    const int seeds = g.random.seeds;
    g.random.ints = {draw};
    CreateExtraBall(g.form.Game());
    EXPECT_EQ(g.random.seeds, seeds + 1);
    // The count starts at 1 for the ball in play, though this test never adds that one; hence a
    // count of 2 with a single sprite in the list.
    EXPECT_EQ(g.S().BallCount, 2);
    const auto balls = g.All<TsharSprite>();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_NEAR(balls[0]->Angle, want[draw], 1e-12);
    // The new ball appears 5 to the right of and 5 below the stored BallX and BallY, and takes its
    // picture from the current BallKind.
    EXPECT_DOUBLE_EQ(balls[0]->X, 205);
    EXPECT_DOUBLE_EQ(balls[0]->Y, 305);
    EXPECT_EQ(balls[0]->Z(), 2);
    EXPECT_EQ(balls[0]->Image->Name(), "shar3");
  }
}

}  // namespace
}  // namespace tessaril::testing
