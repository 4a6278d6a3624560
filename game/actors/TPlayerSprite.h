#pragma once
// The paddle: copies PaddleX/PaddleY, catches bonuses, destroys bricks it touches.
#include <cstdint>

#include "game/actors/World.h"

namespace tessaril {

class TPlayerSprite : public Actor {
 public:
  TPlayerSprite(TSpriteEngine& engine, World& world) : Actor(engine, world) {}
  void HandleCollision(TSprite& other, bool& done) override;
  void MoveStep(std::int32_t moveCount) override;
};

}  // namespace tessaril
