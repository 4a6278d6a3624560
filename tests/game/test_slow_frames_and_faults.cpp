// Faults a player met, mended: slow frames that let the ball through, the secret level after a
// game over, a record dialog closed without OK, the frame rate after a pause, an oversized
// pack, names wider than the records table.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "game/assets/Assets.h"
#include "tests/game/Playfield.h"

namespace tessaril::testing {
namespace {

// A fast ball falling onto the paddle from wherever one long step starts it: it must come back
// up, never pass. Every start height puts the paddle somewhere along that one step.
TEST(SlowFrames, TheFastBallNeverPassesThroughThePaddle) {
  for (const int lag : {33, 100, 250}) {
    for (const double angle : {0.0, 0.35, -0.35}) {
      const double drop = (6.0 + 5.0) * lag * 0.08 * std::cos(angle);  // one step, downward
      for (int tenth = 1; tenth <= 9; ++tenth) {
        const double along = tenth / 10.0;
        Playfield g;
        g.S().BallSpeed = 6.0;
        g.PlacePaddle(350);  // 100 px wide: the middle is 370 .. 430
        const double startY = 515 - 10 - drop * along;
        const double startX = 400 - 5 - std::sin(angle) * (515 - startY) / std::cos(angle);
        g.AddBall(startX, startY, angle);
        g.Frame(lag);
        ASSERT_EQ(g.Live<TsharSprite>().size(), 1u);  // a lost ball would be swept and freed
        const TsharSprite& ball = *g.Live<TsharSprite>()[0];
        EXPECT_LT(std::cos(ball.Angle), 0)
            << "lag " << lag << " angle " << angle << " along " << along
            << ": the ball went on down, at " << ball.X << "," << ball.Y;
        EXPECT_EQ(g.S().Lives, 3);
      }
    }
  }
}

// A brick in the way of one long step is met, wherever along the step it lies.
TEST(SlowFrames, TheFastBallMeetsTheBrickInItsWay) {
  for (const int lag : {100, 250}) {
    const double rise = (6.0 + 5.0) * lag * 0.08;
    for (int tenth = 1; tenth <= 9; ++tenth) {
      const double along = tenth / 10.0;
      Playfield g;
      g.S().BallSpeed = 6.0;
      g.AddBrick(5, 8, 1);                                   // y 220 .. 240
      g.AddBall(370, 240 + rise * along, std::numbers::pi);  // straight up
      g.Frame(lag);
      EXPECT_EQ(g.S().BricksCleared, 1) << "lag " << lag << " along " << along;
    }
  }
}

TEST(SlowFrames, PiecesKeepTheDistanceFlownSoTheGameKeepsItsSpeed) {
  Playfield g;
  g.S().BallSpeed = 1.0;
  TsharSprite& ball = g.AddBall(400, 100, 0.0);  // straight down, nothing in the way
  g.Frame(200);
  EXPECT_NEAR(ball.Y, 100 + 6.0 * 200 * 0.08, 1e-9);
}

// After a game over the ended game's lost life is still pending; "-" must not let it end the
// secret level in its first step. The next lost ball does.
TEST(SecretLevel, AfterAGameOverItPlaysUntilTheNextLostBall) {
  TestGame g;
  g.WriteLevel(1, {{0, 0, 1}});
  g.WriteLevel(100, {{3, 2, 7}, {4, 2, 7}});
  g.form.DXDrawMouseDown();
  g.Frame();
  g.S().Lives = 0;
  for (TsharSprite* ball : g.Live<TsharSprite>()) ball->Y = 700;
  g.Frame();
  ASSERT_EQ(g.S().GameMode, ModeMenu);

  g.form.FormKeyPress("-");
  g.form.DXDrawMouseDown();
  g.Frames(20);
  EXPECT_EQ(g.S().GameMode, ModeInPlay);
  EXPECT_EQ(g.S().LevelNo, 100);
  for (TsharSprite* ball : g.Live<TsharSprite>()) ball->Y = 700;
  g.Frame();
  EXPECT_EQ(g.S().GameMode, ModeMenu);
}

TEST(RecordDialog, ClosingItDeclinesOnceAndWritesNothing) {
  TestGame g;
  g.WriteLevel(1, {{0, 0, 1}});
  g.fake.recordDialog.script = [](TForm2&) {};  // the window closed without OK
  g.form.DXDrawMouseDown();
  g.Frame();
  g.S().Score = 500;
  g.AddBall(300, 300, 0.5);
  g.AddBall(320, 300, 0.5);
  g.S().BallCount = 3;
  g.S().Lives = 0;
  g.S().LifeLost = true;  // the last life goes in the next step
  g.Frame();
  g.Frame();
  EXPECT_EQ(g.fake.recordDialog.runs, 1);
  EXPECT_EQ(g.S().GameMode, ModeMenu);
  EXPECT_FALSE(std::filesystem::exists(g.folder.Path() / "rec.zlv"));
  EXPECT_TRUE(g.form.Game().DXTimer().Enabled());
}

// OK and a close of the window both end the entry the same way as far as the music goes: it
// stops while the dialog is up and plays again once it has gone.
TEST(RecordDialog, ClosedWithoutOkItGivesTheMusicBackAsOkDoes) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "closed");
    TestGame g(false);
    std::filesystem::create_directories(g.folder.Path() / "music");
    std::ofstream(g.folder.Path() / "music" / "music.wav") << "x";
    g.form.Start();
    ASSERT_TRUE(g.fake.music.playing);
    g.S().Score = 5;
    bool playingDuringDialog = true;
    g.fake.recordDialog.script = [&](TForm2& f) {
      playingDuringDialog = g.fake.music.playing;
      if (ok) {
        f.Button1Click();
      } else {
        f.Visible = false;  // what the dialog's window does when it is closed
      }
    };
    g.form.ShowRecordEntry();
    EXPECT_FALSE(playingDuringDialog);
    EXPECT_TRUE(g.fake.music.playing);
    EXPECT_TRUE(g.S().MusicOn);
    EXPECT_EQ(g.S().Score, -1000);
    EXPECT_EQ(std::filesystem::exists(g.folder.Path() / "rec.zlv"), ok);
  }
}

// The frame rate the debug overlay shows in the frame just drawn; -1 when it shows none.
int ShownFrameRate(const RecordingDisplay& display) {
  for (const DrawCall& c : display.lastFrame)
    if (c.Op == "Text" && c.Name.rfind("FPS: ", 0) == 0) return std::stoi(c.Name.substr(5));
  return -1;
}

// Frames of 16 and 17 ms in turn are a rate of about 60.6 a second: the overlay must show that
// rate after a long pause too, not a stale count nor one spread over the paused seconds.
TEST(FrameRate, AfterAPauseTheOverlayShowsTheRealRate) {
  TestGame g;
  g.S().DebugOverlay = true;
  int frames = 0;
  std::vector<int> shown;
  const auto run = [&](int ms) {
    for (int t = 0; t < ms;) {
      const int step = frames++ % 2 == 0 ? 16 : 17;
      g.Pass(step);
      t += step;
      shown.push_back(ShownFrameRate(g.fake.display));
    }
  };
  const auto pressP = [&] {
    InputEvent p;
    p.Type = EventType::TextInput;
    p.Text = "p";
    g.fake.events.queue.push_back(p);
    g.Pass(16);
  };
  run(1500);  // half a second into the second count
  ASSERT_NEAR(shown.back(), 60, 2);
  pressP();
  ASSERT_FALSE(g.form.Game().DXTimer().Enabled());
  for (int i = 0; i < 50; ++i) g.Pass(100);  // five seconds paused
  pressP();
  ASSERT_TRUE(g.form.Game().DXTimer().Enabled());
  shown.clear();
  run(2500);
  ASSERT_GT(shown.size(), 140u);
  for (std::size_t i = 0; i < shown.size(); ++i)
    ASSERT_NEAR(shown[i], 60, 2) << "frame " << i << " after the pause";
}

TEST(FrameRate, APauseDoesNotShowAsAFrameRateOfZero) {
  FrameTimer t;
  t.SetEnabled(true, 0);
  std::uint64_t ms = 0;
  for (; ms <= 2000; ms += 16) t.Tick(ms);
  const std::int32_t before = t.FrameRate();
  ASSERT_GT(before, 55);
  t.SetEnabled(false, ms);
  ms += 5000;
  t.SetEnabled(true, ms);
  for (const std::uint64_t end = ms + 1500; ms <= end; ms += 16) {
    t.Tick(ms);
    EXPECT_GT(t.FrameRate(), 55) << "at " << ms;
  }
}

TEST(PackBudget, StopsAtTheFileThatPassesTheBoundAndNamesIt) {
  TempFolder folder;
  const auto file = [&](const char* name, std::size_t bytes) {
    std::ofstream(folder.Path() / name, std::ios::binary) << std::string(bytes, 'x');
    return folder.Path() / name;
  };
  PackBudget budget;
  budget.Charge(file("a.bmp", 1000));
  EXPECT_EQ(budget.Used(), 1000u);
  budget.Charge(folder.Path() / "missing.bmp");  // reading it will say why
  EXPECT_EQ(budget.Used(), 1000u);
  const std::filesystem::path big = file("big.bmp", 64);
  std::filesystem::resize_file(big, PackBudget::kMaxBytes);  // sparse: costs no disk
  try {
    budget.Charge(big);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("big.bmp"), std::string::npos) << e.what();
  }
}

TEST(RecordsTable, ANameWiderThanItsColumnStopsBeforeTheScores) {
  TestGame g;
  const std::string longName(40, 'W');
  g.WriteRecords(longName + "\r\n900\r\nAnn\r\n800\r\n");
  g.form.Button6Click();
  g.Frame();
  const auto texts = g.fake.display.Texts();
  const std::string cut(126 / RecordingDisplay::kTextAdvance, 'W');
  EXPECT_EQ(std::count(texts.begin(), texts.end(), cut), 2);  // shadow and text
  EXPECT_EQ(std::count(texts.begin(), texts.end(), longName), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("Ann")), 2);
}

}  // namespace
}  // namespace tessaril::testing

namespace tessaril::testing {
namespace {

// Bad files never stop the game: each level file in turn replaced by garbage still plays (as an
// empty or partial level), and a records file of garbage reads as an empty table.
TEST(BadFiles, GarbageLevelsAndRecordsLeaveTheGamePlaying) {
  std::string randomBytes(4096, '\0');
  Pcg32Random random;
  random.Seed(99);
  for (char& c : randomBytes) c = static_cast<char>(random.Random(256));
  const std::vector<std::pair<std::string, std::string>> garbage = {
      {"random bytes", randomBytes},
      {"a 10 MB line", std::string(10u << 20, '7')},
      {"N = 2147483647", "2147483647\r\n1\r\n1\r\n1\r\n"},
      {"negative N", "-5\r\n1\r\n1\r\n1\r\n"},
      {"a folder", ""},
  };
  for (const auto& [what, bytes] : garbage) {
    TestGame g;
    const std::filesystem::path level = g.folder.Path() / "levels" / "lev1.lev";
    std::filesystem::create_directories(level.parent_path());
    if (what == "a folder") {
      std::filesystem::create_directories(level);
    } else {
      std::ofstream(level, std::ios::binary) << bytes;
    }
    g.WriteRecords(randomBytes);
    g.form.Button6Click();
    g.form.DXDrawMouseDown();
    g.Frames(200);
    EXPECT_TRUE(g.fake.messages.errors.empty()) << what << ": " << g.fake.messages.errors.front();
    EXPECT_FALSE(g.form.Closed()) << what;
    EXPECT_NE(g.S().GameMode, ModeMenu) << what;  // still playing, a level further if empty
    for (int i = 0; i < kRecordCount; ++i) EXPECT_EQ(g.S().RecordScores[i], 0) << what;
  }
}

TEST(BadFiles, ACorruptPictureIsNamedAndTheGameEndsCleanly) {
  TestGame g(false);
  std::ofstream(g.folder.Path() / "pod" / "2.bmp", std::ios::binary | std::ios::trunc)
      << "BM not really a bitmap";
  g.form.Start();
  ASSERT_EQ(g.fake.messages.errors.size(), 1u);
  EXPECT_NE(g.fake.messages.errors[0].find("2.bmp"), std::string::npos);
  EXPECT_EQ(g.form.Run(), 1);
}

}  // namespace
}  // namespace tessaril::testing
