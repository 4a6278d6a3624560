// A falling bonus: falls, vanishes when missed or when play stops, and turns into a poorer kind
// on later levels. DropBonus creates one after a ball's contact with a brick.
#include "game/actors/TBonSprite.h"

#include "formats/Catalogue.h"
#include "game/actors/TMonoSprite.h"

namespace tessaril {

namespace {

constexpr double kFallScale = 0.1;
constexpr std::int32_t kDropAbove = 70;          // Random(100) above this drops: 29 in 100
constexpr std::int32_t kClearAllFrom = 97;       // 97 .. 99 give the clear-all bonus ...
constexpr std::int32_t kClearAllLastLevel = 15;  // ... on levels up to 15

}  // namespace

void DropBonus(const TMonoSprite& brick, double x, double y) {
  World& world = brick.GameWorld();
  const std::int32_t chance = world.Random(100);
  if (catalogue::BrickKindOf(brick.Kind).Cracked || chance <= kDropAbove) return;
  std::int32_t kind = world.Random(11) + 1;
  if (chance >= kClearAllFrom && world.State().LevelNo <= kClearAllLastLevel) kind = 12;
  const PictureItem& picture = world.Picture(catalogue::ItemName("b", kind));
  auto& bonus = world.SpawnSized<TBonSprite>(picture);
  bonus.Kind = kind;
  bonus.X = x;
  bonus.Y = y;
  bonus.SetZ(2);
  bonus.FallSpeed = world.Random(4) + 1;
}

void TBonSprite::MoveStep(std::int32_t moveCount) {
  const GameState& s = State();
  TImageSprite::MoveStep(moveCount);
  Y += kFallScale * FallSpeed * moveCount;
  if (s.BricksCleared > s.LevelGoal) MarkDead();
  if (s.GameMode != ModeInPlay) MarkDead();
  if (Y > GameWorld().Height()) MarkDead();

  // Later levels are meaner: first the best bonuses become the fast ball, then nearly
  // everything, and at last everything, becomes the death bonus.
  if ((Kind == 5 || Kind == 6 || Kind == 11) && s.LevelNo > 10) Kind = 8;
  if (Kind != 8 && s.LevelNo >= 20) Kind = 1;
  if (s.LevelNo >= 25) Kind = 1;
  Image = &GameWorld().Picture(catalogue::ItemName("b", Kind));
}

}  // namespace tessaril
