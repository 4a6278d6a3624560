// Whole games through the real core, headless: fake clock and display, a scripted mouse that
// plays by the rules a player sees (follow the ball, catch what falls), then stops playing.
// From the menu click to the record entry, the records file and the menu again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "tests/game/support/Events.h"
#include "tests/game/support/TestGame.h"

namespace tessaril::testing {
namespace {

constexpr int kMaxPasses = 200000;  // 2000 s of game time: far more than any phase needs

class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(TestGame& game) : g_(game) {}

  // One pass of the main loop after moving the mouse so that the paddle's centre goes to
  // centreX; a click first when a ball waits on the paddle.
  void Pass(double centreX) {
    const int w =
        g_.form.Game().ImageList().Find("pod" + std::to_string(g_.S().PaddleSize)).Width();
    const double left = std::clamp(centreX - w / 2.0, 0.0, 800.0 - w);
    const int mouse = std::clamp(static_cast<int>(std::lround(left * 800 / (800 - w))), 0, 800);
    g_.fake.events.queue.push_back(Mouse(EventType::MouseMove, mouse));
    if (g_.S().GameMode == ModeHeld || g_.S().GameMode == ModeIntro)
      g_.fake.events.queue.push_back(Mouse(EventType::MouseDown, mouse));
    g_.Pass(10);
  }

  TsharSprite* Ball() {
    const auto balls = g_.Live<TsharSprite>();
    return balls.empty() ? nullptr : balls.front();
  }

  // Follows a ball that comes down towards the paddle; otherwise waits under the lowest
  // falling bonus; otherwise stays under the ball.
  double PlayingTarget() {
    TsharSprite* ball = Ball();
    if (ball != nullptr && std::cos(ball->Angle) > 0 && ball->Y > 300) return ball->X + 5;
    TBonSprite* lowest = nullptr;
    for (TBonSprite* b : g_.Live<TBonSprite>())
      if (lowest == nullptr || b->Y > lowest->Y) lowest = b;
    if (lowest != nullptr) return lowest->X + lowest->Width / 2.0;
    return ball != nullptr ? ball->X + 5 : 400;
  }

  // Keeps the paddle at the end of the field away from the ball.
  double MissingTarget() {
    TsharSprite* ball = Ball();
    if (ball == nullptr || g_.S().GameMode != ModeInPlay) return 400;
    return ball->X < 400 ? 800 : 0;
  }

 private:
  TestGame& g_;
};

const std::string kRecords =
    "Alpha\r\n1000000\r\nBravo\r\n999999\r\nCharlie\r\n5\r\nDelta\r\n3\r\nEcho\r\n1\r\n";

TEST(WholeGame, FromTheMenuClickToTheRecordEntryAndBackToTheMenu) {
  TestGame g(false);
  g.WriteRecords(kRecords);
  std::vector<std::array<int, 3>> bricks;
  for (int column = -2; column <= 13; ++column)
    for (int row = 2; row <= 3; ++row) bricks.push_back({column, row, 2});
  g.WriteLevel(1, bricks);
  g.form.Start();
  ASSERT_EQ(g.S().GameMode, ModeMenu);
  ASSERT_EQ(g.S().RecordScores[4], 1);

  std::string dialogLabel;
  std::int32_t scoreAtEntry = 0;
  g.fake.recordDialog.script = [&](TForm2& dialog) {
    dialogLabel = dialog.Label2;
    scoreAtEntry = g.S().Score;
    while (!dialog.Edit1.empty()) dialog.Edit1KeyDown(TForm2::kBackspace);
    for (const char* ch : {"Т", "е", "с", "т"}) dialog.Edit1KeyPress(ch);
    dialog.Edit1KeyDown(13);  // Enter: OK
  };

  ScriptedPlayer player(g);
  player.Pass(400);
  g.fake.events.queue.push_back(Mouse(EventType::MouseDown, 400));
  g.Pass(10);
  ASSERT_EQ(g.S().GameMode, ModeInPlay) << "a click on the menu starts a game in play";
  EXPECT_EQ(g.S().Score, 0);
  EXPECT_EQ(g.S().Lives, 3);
  EXPECT_EQ(g.S().LevelNo, 1);
  EXPECT_EQ(g.S().LevelGoal, 32);
  EXPECT_EQ(g.Live<TMonoSprite>().size(), 32u);
  EXPECT_EQ(g.Live<TsharSprite>().size(), 1u);

  // Play until the ball has met the walls and the paddle, bricks have been scored and a
  // bonus has been caught.
  int paddleBounces = 0, catches = 0;
  int passes = 0;
  for (; passes < kMaxPasses; ++passes) {
    TsharSprite* ball = player.Ball();
    const bool falling = ball != nullptr && std::cos(ball->Angle) > 0;
    // Bonuses that the paddle's pass at the start of the next frame will find on its picture.
    std::set<const TBonSprite*> onPaddle;
    const double paddleX = g.S().PaddleX;
    const int w = g.form.Game().ImageList().Find("pod" + std::to_string(g.S().PaddleSize)).Width();
    for (TBonSprite* b : g.Live<TBonSprite>())
      if (b->Y + b->Height > g.S().PaddleY + 1 && b->Y < g.S().PaddleY + kPaddleHeight &&
          b->X + b->Width > paddleX && b->X < paddleX + w)
        onPaddle.insert(b);
    const std::int32_t scoreBefore = g.S().Score;

    player.Pass(player.PlayingTarget());

    TsharSprite* after = player.Ball();
    if (ball != nullptr && after == ball && falling && std::cos(after->Angle) < 0 && after->Y > 450)
      ++paddleBounces;
    if (!onPaddle.empty()) {
      bool gone = true;
      for (TBonSprite* b : g.All<TBonSprite>()) gone = gone && onPaddle.count(b) == 0;
      if (gone && g.S().Score > scoreBefore) ++catches;
    }
    if (g.fake.audio.Count("pop") >= 3 && paddleBounces >= 3 && g.S().BricksCleared >= 5 &&
        catches >= 1)
      break;
    ASSERT_EQ(g.fake.recordDialog.runs, 0) << "the player still follows the ball";
  }
  ASSERT_LT(passes, kMaxPasses) << "pops " << g.fake.audio.Count("pop") << ", paddle bounces "
                                << paddleBounces << ", bricks " << g.S().BricksCleared
                                << ", catches " << catches;
  EXPECT_GT(g.S().Score, 0);
  EXPECT_GE(g.fake.audio.Count("snd"), 5);

  // Stop playing: every ball falls out, each lost turn takes a life and serves again, until
  // the game is over.
  std::int32_t lowestLives = g.S().Lives;
  int serves = 0;
  for (passes = 0; passes < kMaxPasses && g.S().GameMode != ModeMenu; ++passes) {
    const std::int32_t lives = g.S().Lives;
    player.Pass(player.MissingTarget());
    if (g.S().Lives == lives - 1 && g.S().Lives >= 0) {
      ++serves;
      EXPECT_EQ(g.S().PaddleSize, 3);
      EXPECT_EQ(g.Live<TsharSprite>().size(), 1u) << "a new ball waits on the paddle";
    }
    lowestLives = std::min(lowestLives, g.S().Lives);
  }
  ASSERT_EQ(g.S().GameMode, ModeMenu);
  EXPECT_GE(serves, 1);
  EXPECT_EQ(lowestLives, -1);

  // The record entry was offered once, with the score reached.
  EXPECT_EQ(g.fake.recordDialog.runs, 1);
  EXPECT_GT(scoreAtEntry, 5);
  EXPECT_EQ(dialogLabel, std::to_string(scoreAtEntry));
  EXPECT_EQ(g.S().Score, -1000);

  // The next frames clear the field and show the menu with the new table.
  for (int i = 0; i < 5; ++i) player.Pass(400);
  EXPECT_EQ(g.fake.recordDialog.runs, 1);
  EXPECT_EQ(g.S().GameMode, ModeMenu);
  EXPECT_FALSE(g.S().ClearField);
  EXPECT_TRUE(g.All<TsharSprite>().empty());
  EXPECT_TRUE(g.All<TMonoSprite>().empty());
  EXPECT_TRUE(g.All<TBonSprite>().empty());

  const std::string expected = "Alpha\r\n1000000\r\nBravo\r\n999999\r\n\xD2\xE5\xF1\xF2\r\n" +
                               std::to_string(scoreAtEntry) + "\r\nCharlie\r\n5\r\nDelta\r\n3\r\n";
  EXPECT_EQ(g.ReadFile("rec.zlv"), expected);
  EXPECT_EQ(g.S().RecordNames[2], "Тест");
  EXPECT_EQ(g.S().RecordScores[2], scoreAtEntry);
  const auto texts = g.fake.display.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Тест"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), std::to_string(scoreAtEntry)), texts.end());

  // A click on the menu starts the next game afresh.
  g.fake.events.queue.push_back(Mouse(EventType::MouseDown, 400));
  g.Pass(10);
  EXPECT_EQ(g.S().GameMode, ModeInPlay);
  EXPECT_EQ(g.S().Score, 0);
  EXPECT_EQ(g.S().Lives, 3);
}

TEST(WholeGame, EscapeInPlayEndsTheGameTheSameWay) {
  TestGame g(false);
  g.WriteRecords(kRecords);
  g.WriteLevel(1, {{0, 2, 2}, {1, 2, 2}, {2, 2, 2}});
  g.form.Start();
  g.fake.events.queue.push_back(Mouse(EventType::MouseDown, 400));
  g.Pass(10);
  ASSERT_EQ(g.S().GameMode, ModeInPlay);
  g.S().Score = 40;  // as if bricks had been scored
  g.fake.events.queue.push_back(Key(kKeyEscape));
  for (int i = 0; i < 5; ++i) g.Pass(10);
  EXPECT_EQ(g.S().GameMode, ModeMenu);
  EXPECT_EQ(g.S().Lives, -1);
  EXPECT_EQ(g.fake.recordDialog.runs, 1);
  EXPECT_TRUE(g.All<TsharSprite>().empty());
  EXPECT_TRUE(g.All<TMonoSprite>().empty());
  EXPECT_EQ(g.S().RecordScores[2], 40);
}

}  // namespace
}  // namespace tessaril::testing
