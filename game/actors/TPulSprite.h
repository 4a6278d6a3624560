#pragma once
// A laser gun riding on the paddle (Role 1 left, 2 right) or a bullet flying up (Role 3).
#include <cstdint>

#include "game/actors/World.h"

namespace tessaril {

class TPulSprite : public Actor {
 public:
  TPulSprite(TSpriteEngine& engine, World& world) : Actor(engine, world) {}
  void HandleCollision(TSprite& other, bool& done) override;
  void MoveStep(std::int32_t moveCount) override;

  std::int32_t Role = 3;
};

}  // namespace tessaril
