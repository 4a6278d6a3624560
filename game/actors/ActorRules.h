#pragma once
// Small helpers shared by the actors and the level procedures.
#include "game/actors/GameState.h"
#include "game/engine/Numbers.h"

namespace tessaril::actors {

// Every bounce and every contact of a ball: +0.01 while below 6.0, so the speed may end up to
// 0.01 above the cap and then stays there.
inline void SpeedUp(GameState& state) {
  if (state.BallSpeed < 6.0) state.BallSpeed += 0.01;
}

}  // namespace tessaril::actors
