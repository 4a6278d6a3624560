#pragma once
// A game in play for the steering tests: the middle-sized paddle, the frame timer already
// ticking, and the pointer in the middle of the field.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "tests/game/support/Events.h"
#include "tests/game/support/TestGame.h"

namespace tessaril::testing {

// Where the mouse puts the middle-sized paddle (100 px) for a pointer at x.
inline double PaddleFor(int x) { return static_cast<double>((800 - kPaddleWidths[2]) * x / 800); }

class Steering : public ::testing::Test {
 protected:
  Steering() {
    g.S().GameMode = ModeInPlay;
    g.S().PaddleSize = 3;
    g.Pass();  // the frame timer's first tick only starts its clock
    Send(MouseAt(400));
    g.Pass();
  }
  void Send(const InputEvent& e) { g.fake.events.queue.push_back(e); }
  void Passes(int count, int ms = 10) {
    for (int i = 0; i < count; ++i) g.Pass(ms);
  }
  double PaddleX() { return g.S().PaddleX; }
  // A script: each step's events, then its passes of 10 ms, then the pointer where it says.
  struct Step {
    std::vector<InputEvent> events;
    int passes;
    int pointer;
  };
  void Play(const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      for (const InputEvent& e : steps[i].events) Send(e);
      Passes(steps[i].passes);
      EXPECT_EQ(PaddleX(), PaddleFor(steps[i].pointer)) << "step " << i + 1;
    }
  }

  TestGame g;
};

}  // namespace tessaril::testing
