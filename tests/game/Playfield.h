#pragma once
// A started game switched straight into play, for the actor and level tests: no level loaded,
// a goal far away, the paddle parked at the bottom left, the serve speed.
#include <cmath>
#include <numbers>

#include "tests/game/support/TestGame.h"

namespace tessaril::testing {

inline constexpr double kPi = std::numbers::pi;

class Playfield : public TestGame {
 public:
  Playfield() {
    S().GameMode = ModeInPlay;
    S().LevelNo = 1;
    S().LevelGoal = 1000;
    S().Lives = 3;
    S().BallCount = 1;
    S().BallSpeed = 1.0;
    S().BallKind = 1;
    S().PaddleSize = 3;
    S().PaddleX = 0;
    S().LifeLost = false;
    S().ClearField = false;
  }

  // The paddle brought to PaddleX / PaddleY with its current picture, without a move pass.
  TPlayerSprite& PlacePaddle(double x) {
    S().PaddleX = x;
    TPlayerSprite& p = Paddle();
    p.X = x;
    p.Y = S().PaddleY;
    p.Image = &form.Game().ImageList().Find("pod" + std::to_string(S().PaddleSize));
    p.Width = p.Image->Width();
    return p;
  }

  int Pops() const { return fake.audio.Count("pop"); }
};

}  // namespace tessaril::testing
