// New game: reset the counters of a game and load level 1. The caller serves.
#include "game/shell/MainForm.h"

namespace tessaril {

void TMainForm::Button3Click() {
  GameState& s = State;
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
  Button2Click();
}

}  // namespace tessaril
