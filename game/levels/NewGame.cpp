// New game: reset the counters of a game and load level 1. The caller serves.
#include "game/levels/Levels.h"

namespace tessaril {

void NewGame(World& world) {
  GameState& s = world.State();
  s.GameMode = ModeHeld;
  s.ClearField = false;
  s.LifeLost = false;
  s.PaddleSize = 3;
  s.BallSpeed = 0.0;
  s.Lives = 3;
  s.BricksCleared = 0;
  s.Score = 0;
  s.LevelNo = 1;
  s.BallCount = 0;
  world.Button2Click();
}

}  // namespace tessaril
