// The paddle: follows PaddleX/PaddleY, catches bonuses and applies their effects, and destroys
// any brick it touches.
#include "game/actors/TPlayerSprite.h"

#include <array>

#include "formats/Catalogue.h"
#include "game/actors/TBonSprite.h"
#include "game/actors/TMonoSprite.h"
#include "game/actors/TPulSprite.h"
#include "game/actors/TsharSprite.h"

namespace tessaril {

namespace {

// Two laser guns that ride on the paddle's ends from their first move step on.
void CreateLaserGuns(World& world) {
  const GameState& s = world.State();
  const PictureItem& picture = world.Picture("b13");
  for (std::int32_t role = 1; role <= 2; ++role) {
    auto& gun = world.SpawnSized<TPulSprite>(picture);
    gun.X = s.BallX + 5.0;
    gun.Y = s.BallY + 5.0;
    gun.Role = role;
    gun.SetZ(5);
  }
}

struct BonusEffect {
  std::int32_t Kind;
  // False for the fire ball and the laser: every other catch ends both.
  bool EndsPowers;
  void (*Apply)(World& world);
};

// One row per bonus kind, in kind order. A caught bonus also scores 2 x kind.
constexpr std::array<BonusEffect, 12> kBonusEffects{{
    {1, true, [](World& w) { w.State().LifeLost = true; }},
    {2, true,
     [](World& w) {
       if (w.State().PaddleSize >= 2) w.State().PaddleSize -= 1;
     }},
    {3, true,
     [](World& w) {
       if (w.State().PaddleSize < 5) w.State().PaddleSize += 1;
     }},
    {4, true, [](World& w) { w.State().BallSpeed = -3.0; }},
    {5, true, [](World& w) { w.State().Lives += 1; }},
    {6, false,
     [](World& w) {
       w.State().FireBall = true;
       w.State().BallKind = 4;
     }},
    {7, true, [](World& w) { w.State().BallKind = 3; }},
    {8, true, [](World& w) { w.State().BallSpeed = 6.0; }},
    {9, true, [](World& w) { w.State().BallKind = 2; }},
    {10, true, [](World& w) { CreateExtraBall(w); }},
    {11, false,
     [](World& w) {
       w.State().LaserArmed = true;
       CreateLaserGuns(w);
     }},
    {12, true, [](World& w) { w.State().ClearAllBricks = true; }},
}};

static_assert([] {
  for (std::size_t i = 0; i < kBonusEffects.size(); ++i) {
    if (kBonusEffects[i].Kind != static_cast<std::int32_t>(i) + 1) return false;
  }
  return true;
}());

void CatchBonus(World& world, TBonSprite& bonus) {
  const std::int32_t kind = bonus.Kind;
  bonus.MarkDead();
  if (kind < 1 || kind > static_cast<std::int32_t>(kBonusEffects.size())) return;
  const BonusEffect& effect = kBonusEffects[static_cast<std::size_t>(kind - 1)];
  effect.Apply(world);
  GameState& s = world.State();
  if (effect.EndsPowers) {
    s.LaserArmed = false;
    s.FireBall = false;
  }
  s.Score += 2 * kind;
}

}  // namespace

void TPlayerSprite::MoveStep(std::int32_t moveCount) {
  const GameState& s = State();
  TImageSprite::MoveStep(moveCount);
  X = s.PaddleX;
  Y = s.PaddleY;
  Image = &GameWorld().PaddlePicture();
  Width = Image->Width();
  if (s.GameMode != ModeMenu) CheckCollisions();
  // Nothing done during the pass may move the paddle.
  X = s.PaddleX;
}

void TPlayerSprite::HandleCollision(TSprite& other, bool& done) {
  if (auto* brick = dynamic_cast<TMonoSprite*>(&other)) {
    BrickHit(*brick);
  } else if (auto* bonus = dynamic_cast<TBonSprite*>(&other)) {
    CatchBonus(GameWorld(), *bonus);
  }
  done = false;
}

}  // namespace tessaril
