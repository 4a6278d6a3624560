#pragma once
// The paddle: copies PaddleX/PaddleY, catches bonuses, destroys bricks it touches.
#include <cstdint>

#include "game/engine/Sprite.h"

namespace tessaril {

class TPlayerSprite : public TImageSprite {
 public:
  explicit TPlayerSprite(TSpriteEngine& engine) : TImageSprite(engine) {}
  void HandleCollision(TSprite& other, bool& done) override;
  void MoveStep(std::int32_t moveCount) override;
};

}  // namespace tessaril
