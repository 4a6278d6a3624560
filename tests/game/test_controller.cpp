// The game controller through the main loop: the stick and d-pad steer by time, its buttons
// click (as the space bar does), pause and leave, and it lets go when it goes away.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "tests/game/Steering.h"

namespace tessaril::testing {
namespace {

TEST_F(Steering, TheStickMovesThePointerByItsPushAndTheTimeHeld) {
  // 280 ms at full push is 320 px (the field in 700 ms); beyond the 15 % dead zone the speed
  // grows as the push to the power 1.5.
  struct Case {
    double stick;
    int pointer;
  };
  const Case cases[] = {
      {1.0, 720},     // full right: 320 px
      {-1.0, 80},     // full left
      {1.3, 720},     // a push past full is full
      {0.575, 513},   // halfway past the dead zone: 320 * 0.5^1.5 = 113.1 px
      {-0.575, 287},  // the same to the left
      {0.2, 405},     // 320 * (0.05 / 0.85)^1.5 = 4.6 px, summed over 28 passes
      {0.15, 400},    // the edge of the dead zone
      {-0.1, 400},    // inside it
      {0.0, 400},     // at rest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stick);
    Send(MouseAt(400));
    Send(Stick(c.stick));
    Passes(28);  // the first pass moves already: the push arrives before the frame
    EXPECT_EQ(PaddleX(), PaddleFor(c.pointer));
    Send(Stick(0.0));
    Passes(3);
    EXPECT_EQ(PaddleX(), PaddleFor(c.pointer)) << "the stick let go";
  }
}

// The pointer moves by the time the stick is held, however that time is cut into frames: one
// slow 100 ms frame goes as far as ten 10 ms frames.
TEST_F(Steering, TheStickMovesAsFarInLongFramesAsInShortOnes) {
  struct Case {
    double stick;
    std::vector<int> framesMs;
    int pointer;
  };
  const std::vector<int> tenOfTen(10, 10);
  const Case cases[] = {
      {1.0, {100}, 514},  // 800 / 700 px a ms: 114.3 px
      {1.0, tenOfTen, 514},      {1.0, {25, 25, 25, 25}, 514}, {1.0, {70, 10, 10, 10}, 514},
      {1.0, {200}, 629},                                // 228.6 px
      {1.0, {100, 50, 50}, 629}, {0.575, {100}, 440},   // 114.3 * 0.5^1.5 = 40.4 px
      {0.575, tenOfTen, 440},    {-0.575, {250}, 299},  // 101.0 px to the left
      {-0.575, {50, 200}, 299},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.stick << " over " << ::testing::PrintToString(c.framesMs));
    Send(MouseAt(400));
    Send(Stick(c.stick));
    for (const int ms : c.framesMs) g.Pass(ms);
    EXPECT_EQ(PaddleX(), PaddleFor(c.pointer));
    Send(Stick(0.0));
    Passes(1);
  }
}

TEST_F(Steering, ThePointerStopsAtTheEdgesOfTheField) {
  Send(Stick(1.0));
  Passes(100);
  EXPECT_EQ(PaddleX(), 700.0);
  Send(Stick(-1.0));
  Passes(28);  // from the edge, not from somewhere beyond it
  EXPECT_EQ(PaddleX(), PaddleFor(480));
  Passes(100);
  EXPECT_EQ(PaddleX(), 0.0);
}

TEST_F(Steering, TheDpadMovesAtFullSpeedWhileHeldAndWinsOverTheStick) {
  Send(Button(ControllerButton::DpadRight));
  Passes(28);
  EXPECT_EQ(PaddleX(), PaddleFor(720));
  Send(Button(ControllerButton::DpadRight, false));
  Passes(5);
  EXPECT_EQ(PaddleX(), PaddleFor(720));

  Send(Button(ControllerButton::DpadLeft));
  Passes(14);
  EXPECT_EQ(PaddleX(), PaddleFor(560));
  Send(Button(ControllerButton::DpadRight));  // both held: neither way
  Passes(5);
  EXPECT_EQ(PaddleX(), PaddleFor(560));
  Send(Button(ControllerButton::DpadLeft, false));
  Send(Stick(-1.0));  // the d-pad still held right
  Passes(7);
  EXPECT_EQ(PaddleX(), PaddleFor(640));
}

TEST_F(Steering, TheMouseTakesThePointerAndTheStickGoesOnFromThere) {
  Send(Stick(1.0));
  Passes(7);
  EXPECT_EQ(PaddleX(), PaddleFor(480));
  Send(MouseAt(100));
  Passes(7);  // the move lands before the frame, which then pushes on from it
  EXPECT_EQ(PaddleX(), PaddleFor(180));
}

TEST_F(Steering, NothingMovesWhilePausedNorJumpsAfter) {
  Send(Stick(1.0));
  Passes(7);
  EXPECT_EQ(PaddleX(), PaddleFor(480));
  Send(Button(ControllerButton::Start));
  Passes(1);
  EXPECT_FALSE(g.form.Game().DXTimer().Enabled());
  const double paused = PaddleX();
  Passes(10, 100);
  EXPECT_EQ(PaddleX(), paused);
  Send(Button(ControllerButton::Start, false));  // letting go does nothing
  Passes(1);
  EXPECT_FALSE(g.form.Game().DXTimer().Enabled());
  Send(Button(ControllerButton::Start));
  Passes(1);
  EXPECT_TRUE(g.form.Game().DXTimer().Enabled());
  EXPECT_LE(PaddleX(), paused + 2) << "the paused second must not count";
  Passes(7);
  EXPECT_GT(PaddleX(), paused + 50);
}

TEST_F(Steering, WhenTheControllerGoesAwayThePaddleStops) {
  for (const InputEvent& push : {Stick(1.0), Button(ControllerButton::DpadRight)}) {
    Send(MouseAt(400));
    Send(push);
    Passes(7);
    EXPECT_EQ(PaddleX(), PaddleFor(480));
    Send(Gone());
    Passes(20);
    EXPECT_EQ(PaddleX(), PaddleFor(480));
  }
}

TEST(ControllerPointer, ANeverPlacedOneStartsFromThePaddle) {
  TestGame fresh;
  fresh.S().GameMode = ModeInPlay;
  fresh.S().PaddleSize = 3;
  fresh.S().PaddleX = PaddleFor(200);
  fresh.Pass();
  fresh.fake.events.queue.push_back(Stick(1.0));
  for (int i = 0; i < 7; ++i) fresh.Pass();
  EXPECT_EQ(fresh.S().PaddleX, PaddleFor(280));
}

// The controller's south button and the space bar are the mouse button: the same game follows
// from each, on the menu (a new game), in the level's intro (the launch) and in play (the
// laser).
TEST(ControllerButtons, SouthAndTheSpaceBarDoWhatAClickDoes) {
  struct Case {
    const char* name;
    std::function<void(TestGame&)> setUp;
  };
  const Case cases[] = {
      {"menu: a new game",
       [](TestGame& g) {
         g.WriteLevel(1, {{0, 0, 1}, {1, 1, 2}});
       }},
      {"intro: the launch",
       [](TestGame& g) {
         g.WriteLevel(100, {{0, 0, 1}});
         g.form.FormKeyPress("-");
       }},
      {"in play: the laser",
       [](TestGame& g) {
         g.S().GameMode = ModeInPlay;
         g.S().PaddleSize = 3;
         g.S().LaserArmed = true;
         g.S().ShotReady = true;
       }},
  };
  for (const Case& c : cases) {
    TestGame clicked;
    c.setUp(clicked);
    const auto before = clicked.S().GameMode;
    clicked.fake.events.queue.push_back(Click());
    clicked.form.RunOnePass();
    ASSERT_EQ(clicked.S().GameMode, ModeInPlay);
    for (const auto& [by, press] : {std::pair{"south", Button(ControllerButton::South)},
                                    std::pair{"space", Key(kKeySpace)}}) {
      SCOPED_TRACE(::testing::Message() << c.name << ", by " << by);
      TestGame pressed;
      c.setUp(pressed);
      pressed.fake.events.queue.push_back(press);
      pressed.form.RunOnePass();
      EXPECT_EQ(pressed.S().GameMode, clicked.S().GameMode) << "from " << before;
      EXPECT_EQ(pressed.S().LevelNo, clicked.S().LevelNo);
      EXPECT_EQ(pressed.S().Lives, clicked.S().Lives);
      EXPECT_EQ(pressed.Live<TsharSprite>().size(), clicked.Live<TsharSprite>().size());
      EXPECT_EQ(pressed.All<TPulSprite>().size(), clicked.All<TPulSprite>().size());
      EXPECT_EQ(pressed.fake.forceFeedback.pulses, clicked.fake.forceFeedback.pulses);
      EXPECT_EQ(pressed.form.Game().Timer2().Enabled(), clicked.form.Game().Timer2().Enabled());
    }
  }
}

TEST(ControllerButtons, StartPausesAndResumesWithTheMusic) {
  TestGame g;
  g.S().MusicOn = true;
  g.form.Game().SetMusicOpenForTests(true);
  g.fake.events.queue.push_back(Button(ControllerButton::Start));
  g.Pass();
  EXPECT_FALSE(g.form.Game().DXTimer().Enabled());
  EXPECT_FALSE(g.S().MusicOn);
  EXPECT_EQ(g.fake.music.stops, 1);
  g.fake.events.queue.push_back(Button(ControllerButton::Start));
  g.Pass();
  EXPECT_TRUE(g.form.Game().DXTimer().Enabled());
  EXPECT_TRUE(g.S().MusicOn);
}

TEST(ControllerButtons, BackLeavesTheGameThenClosesOnTheMenu) {
  TestGame g;
  g.S().GameMode = ModeInPlay;
  g.S().Lives = 2;
  g.fake.events.queue.push_back(Button(ControllerButton::Back));
  g.Pass();
  EXPECT_FALSE(g.form.Closed());
  EXPECT_EQ(g.S().Lives, 0);
  EXPECT_EQ(g.S().GameMode, ModeMenu);
  g.fake.events.queue.push_back(Button(ControllerButton::Back, false));
  g.Pass();
  EXPECT_FALSE(g.form.Closed()) << "letting go does nothing";
  g.fake.events.queue.push_back(Button(ControllerButton::Back));
  g.Pass();
  EXPECT_TRUE(g.form.Closed());
}

}  // namespace
}  // namespace tessaril::testing
