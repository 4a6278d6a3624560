#pragma once
// The brick: animates by switching pictures, tests itself against the blast points.
#include <cstdint>

#include "game/actors/World.h"

namespace tessaril {

class TMonoSprite : public Actor {
 public:
  TMonoSprite(TSpriteEngine& engine, World& world) : Actor(engine, world) {}
  void MoveStep(std::int32_t moveCount) override;

  std::int32_t Kind = 1;       // 1 .. 9
  std::int32_t Frame = 1;      // 1 .. 5; picture "kirp" + Kind + Frame
  std::int32_t FrameTick = 0;  // move steps since the last frame change

 private:
  void takeBlasts();
  void animate();
};

// Scores a brick and removes it; stores a blast point for an exploding kind. Callers call it
// only while the brick is collision-enabled.
void BrickHit(TMonoSprite& brick);

}  // namespace tessaril
