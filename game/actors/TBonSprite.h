#pragma once
// A falling bonus, and the drop that creates one when a ball hits a brick.
#include <cstdint>

#include "game/actors/World.h"

namespace tessaril {

class TMonoSprite;

class TBonSprite : public Actor {
 public:
  TBonSprite(TSpriteEngine& engine, World& world) : Actor(engine, world) {}
  void MoveStep(std::int32_t moveCount) override;

  std::int32_t Kind = 1;   // 1 .. 12; picture "b" + Kind
  double FallSpeed = 1.0;  // Y grows by 0.1 x FallSpeed per move count
};

// The drop after a ball's contact with a brick: 29 in 100, never from a cracked brick.
void DropBonus(const TMonoSprite& brick, double x, double y);

}  // namespace tessaril
