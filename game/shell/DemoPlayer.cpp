#include "game/shell/DemoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "formats/Catalogue.h"
#include "game/actors/TBonSprite.h"
#include "game/actors/TsharSprite.h"

namespace tessaril {

namespace {

constexpr double kHandSpeed = 1.3;        // pixels per ms: quick, but not instant
constexpr std::int32_t kReactionMs = 90;  // how often the player looks again
constexpr double kRightWall = 780.0;      // where a ball turns back at the right
constexpr std::int32_t kWaitBeforeClick = 900;

// Where a ball that falls straight on will be when its top reaches y, bouncing off the side
// walls on the way.
double LandingX(const RulesMaths& maths, const TsharSprite& ball, double y) {
  const double down = maths.Cos(ball.Angle);
  double x = ball.X + (y - ball.Y) * maths.Sin(ball.Angle) / down;
  // Fold the straight path back into the field, as the walls would.
  const double span = kRightWall;
  x = std::fmod(x, 2 * span);
  if (x < 0) x += 2 * span;
  if (x > span) x = 2 * span - x;
  return x + ball.Width / 2.0;
}

// Each live sprite of class T, from position 1 on (0 is the backdrop).
template <class T, class Visit>
void ForEachLive(const TSpriteEngine& engine, Visit&& visit) {
  for (std::int32_t i = 1; i < engine.SpriteCount(); ++i)
    if (const auto* sprite = dynamic_cast<const T*>(&engine.SpriteAt(i)))
      if (!sprite->Deaded) visit(*sprite);
}

}  // namespace

DemoPlayer::DemoPlayer(std::uint64_t seed) { random_.Seed(seed); }

void DemoPlayer::Play(DemoTable& table, std::int32_t elapsedMs) {
  const GameState& s = table.State();
  const bool waiting = s.GameMode == ModeMenu || s.GameMode == ModeIntro || s.GameMode == ModeHeld;
  if (waiting) {
    clickMs_ -= elapsedMs;
    if (clickMs_ <= 0) {
      clickMs_ = kWaitBeforeClick + random_.Random(900);
      table.Click();
      return;
    }
  } else {
    clickMs_ = kWaitBeforeClick + random_.Random(900);
  }

  reactMs_ -= elapsedMs;
  if (reactMs_ <= 0) {
    reactMs_ = kReactionMs + random_.Random(60);
    aim_ = TargetCentre(table);
  }
  MoveHand(table, aim_, elapsedMs);

  if (s.GameMode == ModeInPlay && s.LaserArmed && s.ShotReady) {
    fireMs_ -= elapsedMs;
    if (fireMs_ <= 0) {
      fireMs_ = 200 + random_.Random(300);
      table.Click();
    }
  }
}

// The lowest falling ball, where it will land; else a good bonus now and then; else the middle.
double DemoPlayer::TargetCentre(const DemoTable& table) {
  const GameState& s = table.State();
  const TsharSprite* lowest = nullptr;
  ForEachLive<TsharSprite>(table.Sprites(), [&](const TsharSprite& ball) {
    if (table.Maths().Cos(ball.Angle) <= 0.05) return;
    if (lowest == nullptr || ball.Y > lowest->Y) lowest = &ball;
  });
  const double width = table.PaddleWidth();
  if (lowest != nullptr) {
    // A new error for each ball the hand follows from far away; it shrinks as the ball nears.
    if (s.PaddleY - lowest->Y > 300) aimError_ = (random_.RandomReal() - 0.5) * width * 0.6;
    return LandingX(table.Maths(), *lowest, s.PaddleY - lowest->Height) + aimError_;
  }
  const TBonSprite* bonus = nullptr;
  ForEachLive<TBonSprite>(table.Sprites(), [&](const TBonSprite& b) {
    if (b.Kind == 1 || b.Kind == 2) return;  // the death and the narrow paddle
    if (bonus == nullptr || b.Y > bonus->Y) bonus = &b;
  });
  if (bonus != nullptr && random_.Random(3) != 0) return bonus->X + bonus->Width / 2.0;
  return 400.0 + aimError_;
}

// The hand moves toward the aim at a bounded speed; the mouse is where the paddle's centre
// should be, mapped back through the game's mouse rule.
void DemoPlayer::MoveHand(DemoTable& table, double target, std::int32_t elapsedMs) {
  const double step = kHandSpeed * elapsedMs;
  hand_ += std::clamp(target - hand_, -step, step);
  const double width = table.PaddleWidth();
  const double paddleX = std::clamp(hand_ - width / 2, 0.0, 800.0 - width);
  const double mouse = width >= 800 ? 0 : paddleX * 800.0 / (800.0 - width);
  table.MoveMouse(static_cast<int>(std::lround(std::clamp(mouse, 0.0, 800.0))));
}

}  // namespace tessaril
