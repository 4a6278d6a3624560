// The paddle: follows PaddleX/PaddleY, catches bonuses and applies their effects, and destroys
// any brick it touches.
#include "game/actors/TPlayerSprite.h"

#include <array>

#include "game/actors/ActorRules.h"
#include "game/actors/TBonSprite.h"
#include "game/actors/TMonoSprite.h"
#include "game/actors/TPulSprite.h"
#include "game/shell/MainForm.h"

namespace tessaril {

namespace {

// Two laser guns that ride on the paddle's ends from their first move step on.
void CreateLaserGuns(TMainForm& form) {
  GameState& s = form.State;
  const PictureItem& picture = form.ImageList.Find("b13");
  for (std::int32_t role = 1; role <= 2; ++role) {
    auto& gun = form.DXSpriteEngine.Create<TPulSprite>();
    gun.Image = &picture;
    gun.Width = picture.Width();
    gun.Height = picture.Height();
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
  void (*Apply)(TMainForm& form);
};

// One row per bonus kind, in kind order. A caught bonus also scores 2 x kind.
constexpr std::array<BonusEffect, 12> kBonusEffects{{
    {1, true, [](TMainForm& f) { f.State.LifeLost = true; }},
    {2, true,
     [](TMainForm& f) {
       if (f.State.PaddleSize >= 2) f.State.PaddleSize -= 1;
     }},
    {3, true,
     [](TMainForm& f) {
       if (f.State.PaddleSize < 5) f.State.PaddleSize += 1;
     }},
    {4, true, [](TMainForm& f) { f.State.BallSpeed = -3.0; }},
    {5, true, [](TMainForm& f) { f.State.Lives += 1; }},
    {6, false,
     [](TMainForm& f) {
       f.State.FireBall = true;
       f.State.BallKind = 4;
     }},
    {7, true, [](TMainForm& f) { f.State.BallKind = 3; }},
    {8, true, [](TMainForm& f) { f.State.BallSpeed = 6.0; }},
    {9, true, [](TMainForm& f) { f.State.BallKind = 2; }},
    {10, true, [](TMainForm& f) { f.CreateExtraBall(); }},
    {11, false,
     [](TMainForm& f) {
       f.State.LaserArmed = true;
       CreateLaserGuns(f);
     }},
    {12, true, [](TMainForm& f) { f.State.ClearAllBricks = true; }},
}};

static_assert([] {
  for (std::size_t i = 0; i < kBonusEffects.size(); ++i) {
    if (kBonusEffects[i].Kind != static_cast<std::int32_t>(i) + 1) return false;
  }
  return true;
}());

void CatchBonus(TMainForm& form, TBonSprite& bonus) {
  const std::int32_t kind = bonus.Kind;
  bonus.MarkDead();
  if (kind < 1 || kind > static_cast<std::int32_t>(kBonusEffects.size())) return;
  const BonusEffect& effect = kBonusEffects[static_cast<std::size_t>(kind - 1)];
  effect.Apply(form);
  if (effect.EndsPowers) {
    form.State.LaserArmed = false;
    form.State.FireBall = false;
  }
  form.State.Score += 2 * kind;
}

}  // namespace

void TPlayerSprite::MoveStep(std::int32_t moveCount) {
  TMainForm& form = FormOf(*this);
  GameState& s = form.State;
  TImageSprite::MoveStep(moveCount);
  X = s.PaddleX;
  Y = s.PaddleY;
  Image = &form.ImageList.Find(actors::PictureName("pod", s.PaddleSize));
  Width = Image->Width();
  if (s.GameMode != ModeMenu) CheckCollisions();
  // Nothing done during the pass may move the paddle.
  X = s.PaddleX;
}

void TPlayerSprite::HandleCollision(TSprite& other, bool& done) {
  TMainForm& form = FormOf(*this);
  if (auto* brick = dynamic_cast<TMonoSprite*>(&other)) {
    BrickHit(*brick);
  } else if (auto* bonus = dynamic_cast<TBonSprite*>(&other)) {
    CatchBonus(form, *bonus);
  }
  done = false;
}

}  // namespace tessaril
