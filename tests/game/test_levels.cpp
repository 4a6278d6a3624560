// New game, load level and serve: what each resets, where bricks go, what a level file's
// records count for, and the level order.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "formats/AtomicFile.h"
#include "tests/game/Playfield.h"

namespace tessaril::testing {
namespace {

// Drives the game through the main form's buttons and then reads the shared GameState and the
// sprite list. Button2Click loads the level that LevelNo names, Button3Click starts a new game on
// level one, and Button1Click serves a ball. Level files and scripted random draws have to be in
// place before the click that uses them. Loading and serving mark old sprites as Deaded and leave
// them in the list for a later frame to sweep, which is why some checks count live sprites and
// others count all.
void WriteRawLevel(TestGame& g, int number, const std::string& bytes) {
  std::filesystem::create_directories(g.folder.Path() / "levels");
  std::ofstream(g.folder.Path() / "levels" / ("lev" + std::to_string(number) + ".lev"),
                std::ios::binary)
      << bytes;
}

TEST(LoadLevel, PlacesBricksByPictureSizeWithKindFrameAndTick) {
  Playfield g;
  // The first two records sit on opposite corners of the grid: columns run from -2 to 13 and rows
  // from 0 to 15.
  g.WriteLevel(1, {{-2, 0, 2}, {13, 15, 9}, {0, 0, 0}, {5, 5, 1}});
  // FrameTick and Frame draws of each record, in record order.
  g.random.ints = {10, 2, 49, 3, 5, 2, 7, 0};
  g.form.Button2Click();
  struct Want {
    double x, y;
    int kind, frame, tick;
    const char* picture;
  };
  // A brick stands at X = 50 * (column + 2) and Y = 60 + 20 * row, so column 13, row 15 gives 750,
  // 360. Frame is the draw plus one, and the picture name ends in kind and frame: draws 10 and 2
  // for kind 2 give tick 10, frame 3, "kirp23".
  const Want want[] = {{0, 60, 2, 3, 10, "kirp23"},
                       {750, 360, 9, 4, 49, "kirp94"},
                       {100, 60, 1, 1, 5, "kirp11"},
                       {350, 160, 1, 1, 7, "kirp11"}};
  const auto bricks = g.All<TMonoSprite>();
  ASSERT_EQ(bricks.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(bricks[i]->X, want[i].x) << i;
    EXPECT_DOUBLE_EQ(bricks[i]->Y, want[i].y) << i;
    EXPECT_EQ(bricks[i]->Kind, want[i].kind) << i;
    EXPECT_EQ(bricks[i]->Frame, want[i].frame) << i;
    EXPECT_EQ(bricks[i]->FrameTick, want[i].tick) << i;
    EXPECT_EQ(bricks[i]->Image->Name(), want[i].picture) << i;
    EXPECT_EQ(bricks[i]->Z(), 1);
    EXPECT_EQ(bricks[i]->Width, 50);
    EXPECT_EQ(bricks[i]->Height, 20);
  }
  EXPECT_EQ(g.S().LevelGoal, 4);
  EXPECT_EQ(g.S().GameMode, ModeHeld);
}

TEST(LoadLevel, RemovesOldBricksAndResetsLevelStateButNotThePaddleOrBalls) {
  Playfield g;
  g.WriteLevel(4, {{0, 0, 2}});
  // The load takes its file from LevelNo and, unlike a new game, does not go back to level 1.
  g.S().LevelNo = 4;
  TMonoSprite& old = g.AddBrick(3, 3, 2);
  TsharSprite& ball = g.AddBall(300, 300, 1.0);
  GameState& s = g.S();
  s.BallCount = 3;
  s.PaddleSize = 5;
  s.BallKind = 3;
  s.ClearAllBricks = true;
  s.FireBall = true;
  s.BricksCleared = 9;
  s.PaddleX = 250;
  s.Score = 77;
  s.Lives = 2;
  g.form.Button2Click();
  EXPECT_TRUE(old.Deaded);
  // BallCount drops to 0 although this ball's sprite lives on; the next serve retires the sprite
  // and sets the count to 1.
  EXPECT_FALSE(ball.Deaded);
  EXPECT_EQ(g.Live<TMonoSprite>().size(), 1u);
  EXPECT_EQ(s.BallCount, 0);
  EXPECT_EQ(s.PaddleSize, 3);
  EXPECT_EQ(s.BallKind, 1);
  EXPECT_FALSE(s.ClearAllBricks);
  EXPECT_FALSE(s.FireBall);
  EXPECT_EQ(s.BricksCleared, 0);
  EXPECT_DOUBLE_EQ(s.PaddleX, 250);
  EXPECT_EQ(s.Score, 77);
  EXPECT_EQ(s.Lives, 2);
  EXPECT_EQ(s.LevelGoal, 1);
}

struct GoalCase {
  // Becomes part of the generated test name, so it must be unique and hold only letters and
  // digits.
  std::string name;
  std::optional<std::string> file;  // nothing: no file at all
  // Usually equals the bricks placed, but a negative record count is kept as it is: "-3" gives a
  // goal of -3 with no bricks.
  std::int32_t goal;
  size_t bricks;
  std::string said = "";  // why the file is no level, on stderr after its name; "" for silence
};

// Without this, GoogleTest would describe a failing case by dumping the struct's raw bytes.
void PrintTo(const GoalCase& c, std::ostream* out) { *out << c.name; }

class LevelGoalFromFile : public ::testing::TestWithParam<GoalCase> {};

// What each file plays as, and what the designer is told: only a file that is no level is
// named, the leniency of the reader stays silent.
TEST_P(LevelGoalFromFile, CountsTheBricksPlaced) {
  const GoalCase& c = GetParam();
  Playfield g;
  if (c.file) WriteRawLevel(g, 1, *c.file);
  ::testing::internal::CaptureStderr();
  g.form.Button2Click();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(g.S().LevelGoal, c.goal);
  EXPECT_EQ(g.All<TMonoSprite>().size(), c.bricks);
  const std::string file = (g.folder.Path() / "levels" / "lev1.lev").string();
  EXPECT_EQ(said, c.said.empty() ? "" : "tessaril: " + file + ": " + c.said + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelGoalFromFile,
    ::testing::Values(
        GoalCase{"NoFile", std::nullopt, 0, 0}, GoalCase{"Empty", "0\r\n", 0, 0},
        GoalCase{"NegativeN", "-3\r\n", -3, 0},
        GoalCase{"TwoRecordsOneCell", "2\r\n1\r\n1\r\n2\r\n1\r\n1\r\n3\r\n", 2, 2},
        GoalCase{"ShortFileFillsWithKindOneAtOrigin", "2\n4\n4\n", 2, 2},
        GoalCase{"OutsideTheGridNotCounted", "3\r\n0\r\n0\r\n2\r\n14\r\n0\r\n2\r\n0\r\n16\r\n2\r\n",
                 1, 1},
        GoalCase{"KindWithoutPictureNotCounted", "2\r\n0\r\n0\r\n10\r\n1\r\n0\r\n2\r\n", 1, 1},
        GoalCase{"NonNumberStopsKeepingEarlierRecords", "2\r\n1\r\n1\r\n2\r\n1\r\nx\r\n", 1, 1,
                 "line 6 holds 'x', not a number; the level ends before it"},
        GoalCase{"TextAfterANumberIsNoMatter", "1 brick\r\n0 \r\n0\r\n2 kinds\r\n", 1, 1},
        GoalCase{"Garbage", "garbage", 0, 0,
                 "line 1 holds 'garbage', not a number; the level is skipped"},
        GoalCase{"BinaryBytesNamedInUtf8", std::string("\r\n\x89PNG\r\n\x1a\n\0\0", 12), 0, 0,
                 "line 2 holds '\xE2\x80\xB0PNG', not a number; the level is skipped"}),
    [](const auto& info) { return info.param.name; });

TEST(LoadLevel, EmptyOrMissingLevelPassesStraightOn) {
  Playfield g;
  WriteRawLevel(g, 1, "0\r\n");
  g.WriteLevel(3, {{0, 0, 2}});  // level 2 has no file
  g.form.Button3Click();
  g.form.Button1Click();
  // The serve leaves the game in ModeHeld, so play is switched on by hand. With a goal of 0 and no
  // bricks cleared, the level is already complete.
  g.S().GameMode = ModeInPlay;
  g.Frame();  // level 1 is complete at the first ball step
  EXPECT_EQ(g.S().LevelNo, 2);
  EXPECT_EQ(g.S().GameMode, ModeIntro);
  g.S().GameMode = ModeInPlay;
  g.Frame();  // so is level 2
  EXPECT_EQ(g.S().LevelNo, 3);
  EXPECT_EQ(g.S().LevelGoal, 1);
  EXPECT_EQ(g.Live<TMonoSprite>().size(), 1u);
}

// A file that is there but cannot be read is skipped as a missing one is, and named once a run
// however often it is played; each file has its own line.
TEST(LoadLevel, AFileThatIsNoLevelIsNamedOnceARun) {
  Playfield g;
  WriteRawLevel(g, 1, "garbage");
  // A directory under the level's name exists yet cannot be read as a file, whatever rights the
  // test runs with.
  std::filesystem::create_directories(g.folder.Path() / "levels" / "lev2.lev");
  ::testing::internal::CaptureStderr();
  for (int game = 0; game < 3; ++game) {
    g.form.Button3Click();  // a new game: level 1
    // Each new game puts LevelNo back to 1, so level 2 is chosen again every round. Six loads in
    // all must yield just two lines.
    g.S().LevelNo = 2;
    g.form.Button2Click();
    EXPECT_EQ(g.S().LevelGoal, 0);
  }
  const auto level = [&](const char* name) {
    return formats::PathText(g.folder.Path() / "levels" / name);
  };
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "tessaril: " + level("lev1.lev") +
                ": line 1 holds 'garbage', not a number; the level is skipped\n"
                "tessaril: " +
                level("lev2.lev") + ": cannot be read (Is a directory); the level is skipped\n");
}

// Each field set here starts at a value other than the expected one, so a reset that is left out
// fails the test.
TEST(NewGame, ResetsTheGameAndLoadsLevelOne) {
  Playfield g;
  g.WriteLevel(1, {{0, 0, 2}, {1, 0, 3}});
  GameState& s = g.S();
  s.GameMode = ModeMenu;
  s.ClearField = true;
  s.LifeLost = true;
  s.PaddleSize = 1;
  s.BallSpeed = 6.0;
  s.Lives = -1;
  s.BricksCleared = 40;
  s.Score = -1000;
  s.LevelNo = 17;
  s.BallCount = 2;
  g.form.Button3Click();
  EXPECT_EQ(s.GameMode, ModeHeld);
  EXPECT_FALSE(s.ClearField);
  EXPECT_FALSE(s.LifeLost);
  EXPECT_EQ(s.PaddleSize, 3);
  // The speed stays at zero until a serve sets it to 1.0.
  EXPECT_DOUBLE_EQ(s.BallSpeed, 0.0);
  EXPECT_EQ(s.Lives, 3);
  EXPECT_EQ(s.BricksCleared, 0);
  EXPECT_EQ(s.Score, 0);
  EXPECT_EQ(s.LevelNo, 1);
  EXPECT_EQ(s.BallCount, 0);
  EXPECT_EQ(s.LevelGoal, 2);
  EXPECT_EQ(g.Live<TMonoSprite>().size(), 2u);
  EXPECT_TRUE(g.All<TsharSprite>().empty()) << "the caller serves";
}

TEST(Serve, ClearsTheBallStateAndPutsOneBallOnThePaddle) {
  Playfield g;
  GameState& s = g.S();
  s.SparkAge.fill(30);
  s.LaserArmed = true;
  s.BallCount = 3;
  s.BlastCount = 5;
  s.BallKind = 4;
  s.ClearAllBricks = true;
  s.FireBall = true;
  s.BallSpeed = 6.0;
  s.PaddleX = 250;
  TsharSprite& old = g.AddBall(300, 300, 1.0);
  // Switched off first, so that the timer coming due later proves the serve started it again.
  g.form.Game().Timer2().SetEnabled(false, 0);
  // The serve's one scripted draw; 2 comes out as an Angle of 3.0.
  g.random.ints = {2};
  g.form.Button1Click();

  for (int age : s.SparkAge) EXPECT_EQ(age, 0);
  EXPECT_FALSE(s.LaserArmed);
  EXPECT_EQ(s.BallCount, 1);
  EXPECT_EQ(s.BlastCount, 0);
  EXPECT_EQ(s.BallKind, 1);
  EXPECT_FALSE(s.ClearAllBricks);
  EXPECT_FALSE(s.FireBall);
  EXPECT_DOUBLE_EQ(s.BallSpeed, 1.0);
  EXPECT_EQ(s.GameMode, ModeHeld);
  EXPECT_TRUE(old.Deaded);
  // The fake clock has not moved since the serve, so this is also the moment the timer started: it
  // is due after 5000 ms and not one earlier.
  const std::uint64_t now = g.fake.clock.ms;
  EXPECT_FALSE(g.form.Game().Timer2().Due(now + 4999));
  EXPECT_TRUE(g.form.Game().Timer2().Due(now + 5000));

  const auto live = g.Live<TsharSprite>();
  // Stops the test here if the count is wrong, since live[0] is read next.
  ASSERT_EQ(live.size(), 1u);
  const TsharSprite& ball = *live[0];
  EXPECT_DOUBLE_EQ(ball.Angle, 3.0);
  // PaddleX of 250 plus 30.
  EXPECT_DOUBLE_EQ(ball.X, 280);
  EXPECT_DOUBLE_EQ(ball.Y, 505);
  EXPECT_EQ(ball.Z(), 2);
  EXPECT_EQ(ball.Image->Name(), "shar1");
  EXPECT_EQ(ball.Width, kBallSize);
  EXPECT_EQ(ball.Height, kBallSize);

  // The sweep removes the retired ball from the list, so the reference `old` must not be used from
  // here on.
  g.Frame();  // the old ball is gone after the sweep
  EXPECT_EQ(g.All<TsharSprite>().size(), 1u);
}

}  // namespace
}  // namespace tessaril::testing
