// Laser guns riding on the paddle's ends, and bullets flying up into the bricks.
#include "game/actors/TPulSprite.h"

#include "formats/Catalogue.h"
#include "game/actors/TMonoSprite.h"

namespace tessaril {

namespace {

constexpr double kBulletSpeed = 0.75;  // pixels per move count, upward
constexpr double kGunInset = 10.0;
constexpr double kGunLift = 5.0;
constexpr std::int32_t kGunZ = 20;  // above every other sprite

}  // namespace

void TPulSprite::MoveStep(std::int32_t moveCount) {
  World& world = GameWorld();
  const GameState& s = State();
  if (!s.LaserArmed || Y < 0) MarkDead();
  if (Role == 3) Y -= moveCount * kBulletSpeed;
  if (Role == 1) {
    X = s.PaddleX - kGunInset;
    SetZ(kGunZ);
  }
  if (Role == 2) {
    SetZ(kGunZ);
    const double w = world.PaddlePicture().Width();
    X = s.PaddleX + w - kGunInset;
  }
  if (Role <= 2) {
    Image = &world.Picture("b13");
    Y = s.PaddleY - kGunLift;
  } else {
    Image = &world.Picture("b14");
  }
  CheckCollisions();
}

void TPulSprite::HandleCollision(TSprite& other, bool& /*done*/) {
  if (Role != 3) return;
  auto* brick = dynamic_cast<TMonoSprite*>(&other);
  if (brick == nullptr) return;
  if (brick->Collisioned) BrickHit(*brick);
  brick->Collisioned = false;
  // The pass goes on after this: a bullet overlapping two bricks takes both.
  MarkDead();
}

}  // namespace tessaril
