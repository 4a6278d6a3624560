// The keyboard's paddle through the main loop: the arrows steer by the time they are held, the
// last one pressed winning, and let go with the focus; the mouse and the arrows take the pointer
// in turn; a replay made before the arrows steered plays without them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/game/Steering.h"

namespace tessaril::testing {
namespace {

// The d-pad's speed: the field's 800 px in 700 ms.
TEST_F(Steering, AnArrowMovesThePointerByTheTimeItIsHeld) {
  struct Case {
    int key, release;
    std::vector<int> framesMs;
    int pointer;
  };
  const std::vector<int> tenOfTen(10, 10);
  const Case cases[] = {
      {kKeyRight, kKeyRightReleased, std::vector<int>(28, 10), 720},  // 320 px
      {kKeyLeft, kKeyLeftReleased, std::vector<int>(28, 10), 80},
      {kKeyRight, kKeyRightReleased, {100}, 514},  // 114.3 px, however the time is cut
      {kKeyRight, kKeyRightReleased, tenOfTen, 514},
      {kKeyRight, kKeyRightReleased, {25, 25, 25, 25}, 514},
      {kKeyLeft, kKeyLeftReleased, {70, 10, 10, 10}, 286},
      {kKeyLeft, kKeyLeftReleased, {250}, 114},  // 285.7 px
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.key << " over " << ::testing::PrintToString(c.framesMs));
    Send(MouseAt(400));
    Send(Key(c.key));
    for (const int ms : c.framesMs) g.Pass(ms);
    EXPECT_EQ(PaddleX(), PaddleFor(c.pointer));
    Send(Key(c.release));
    Passes(5);
    EXPECT_EQ(PaddleX(), PaddleFor(c.pointer)) << "let go";
  }
}

// A key held down repeats; the platform drops the repeats, and a press again while held, or the
// release of the other arrow, changes nothing.
TEST_F(Steering, AHeldArrowPressedAgainGoesOnAsBefore) {
  for (int i = 0; i < 28; ++i) {
    Send(Key(kKeyRight));
    if (i % 5 == 0) Send(Key(kKeyLeftReleased));
    g.Pass();
  }
  EXPECT_EQ(PaddleX(), PaddleFor(720));
}

TEST_F(Steering, OfBothArrowsTheOnePressedLastWins) {
  Play({
      {{Key(kKeyRight)}, 7, 480},
      {{Key(kKeyLeft)}, 14, 320},          // the right one still held
      {{Key(kKeyLeftReleased)}, 7, 400},   // back to the right one
      {{Key(kKeyRightReleased)}, 5, 400},  // both let go
  });
}

// The releases of keys let go in another window, or in the record dialog, never come: the
// arrows are let go of when the keys go there. A fresh press steers again.
TEST_F(Steering, TheArrowsAreLetGoWithTheFocusAndForTheRecordDialog) {
  struct Case {
    const char* name;
    std::function<void(TestGame&)> away;
  };
  const Case cases[] = {
      {"focus lost", [](TestGame& game) { game.fake.events.queue.push_back(FocusLost()); }},
      {"record dialog", [](TestGame& game) { game.form.ShowRecordEntry(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Send(MouseAt(400));
    Send(Key(kKeyRight));
    Send(Key(kKeyLeft));
    Passes(7);
    EXPECT_EQ(PaddleX(), PaddleFor(320));
    c.away(g);
    Passes(20);
    EXPECT_EQ(PaddleX(), PaddleFor(320));
    Send(Key(kKeyRight));
    Passes(7);
    EXPECT_EQ(PaddleX(), PaddleFor(400)) << "a fresh press";
    Send(Key(kKeyRightReleased));
    g.Pass();
  }
}

// The last one moved wins: the mouse puts the pointer where it is, and a held arrow pushes on
// from there; let go, the mouse alone has it.
TEST_F(Steering, TheMouseAndTheArrowsTakeThePointerInTurn) {
  Play({
      {{Key(kKeyRight)}, 7, 480},
      {{MouseAt(100)}, 7, 180},  // the move lands before the frame, which then pushes on from it
      {{Key(kKeyRightReleased), MouseAt(600)}, 3, 600},
      {{Key(kKeyLeft)}, 7, 520},
  });
}

TEST_F(Steering, NothingMovesWhilePausedAndTheHeldArrowGoesOnAfter) {
  Send(Key(kKeyRight));
  Passes(7);
  Send(Typed("p"));
  Passes(1);
  ASSERT_FALSE(g.form.Game().DXTimer().Enabled());
  const double paused = PaddleX();
  Passes(10, 100);
  EXPECT_EQ(PaddleX(), paused);
  Send(Typed("p"));
  Passes(1);
  EXPECT_LE(PaddleX(), paused + 2) << "the paused second must not count";
  Passes(7);
  EXPECT_GT(PaddleX(), paused + 50);
}

// A replay made before the arrows steered holds the right arrow's presses, which did nothing
// then: played without the keyboard's paddle, the arrows and the space bar still do nothing.
TEST(KeyboardPaddle, OffTheArrowsAndTheSpaceBarDoNothing) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    TestGame g;
    g.WriteLevel(1, {{0, 0, 1}});
    g.form.UseKeyboardPaddle(on);
    g.fake.events.queue.push_back(Key(kKeySpace));
    g.Pass();
    EXPECT_EQ(g.S().GameMode == ModeMenu, !on) << "the space bar starts a game";
    g.S().GameMode = ModeInPlay;
    g.S().PaddleSize = 3;
    g.S().LaserArmed = true;
    g.S().ShotReady = true;
    g.S().PaddleX = 350;
    for (const int key : {kKeyRight, kKeySpace, kKeyRightReleased, kKeyLeft}) {
      g.fake.events.queue.push_back(Key(key));
      g.Pass();
    }
    for (int i = 0; i < 10; ++i) g.Pass();
    EXPECT_EQ(g.S().PaddleX != 350, on) << "the arrows steer";
    EXPECT_EQ(g.fake.audio.Count("las") > 0, on) << "the space bar fires";
  }
}

}  // namespace
}  // namespace tessaril::testing
