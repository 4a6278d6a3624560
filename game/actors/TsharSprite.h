#pragma once
// The ball.
#include <cstdint>

#include "game/engine/Sprite.h"

namespace tessaril {

class TsharSprite : public TImageSprite {
 public:
  explicit TsharSprite(TSpriteEngine& engine) : TImageSprite(engine) {}
  void HandleCollision(TSprite& other, bool& done) override;
  void MoveStep(std::int32_t moveCount) override;

  double Angle = 0.0;  // radians; 0 straight down, pi straight up, pi/2 to the right
};

}  // namespace tessaril
