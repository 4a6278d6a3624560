#pragma once
// The demo's player: plays the game as a person would, through the same commands the mouse
// gives, with a little human lag and error.
#include <cstdint>

#include "game/actors/GameState.h"
#include "game/engine/Maths.h"
#include "game/engine/Random.h"
#include "game/engine/Sprite.h"

namespace tessaril {

// What the demo's player sees of the game, and its hand on the mouse.
class DemoTable {
 public:
  virtual ~DemoTable() = default;
  virtual const GameState& State() const = 0;
  virtual const TSpriteEngine& Sprites() const = 0;
  virtual const RulesMaths& Maths() const = 0;
  // The paddle's picture's width at its present size, pixels.
  virtual std::int32_t PaddleWidth() const = 0;
  // The mouse at x (0 .. 800), and its button, as the player's own commands.
  virtual void MoveMouse(int x) = 0;
  virtual void Click() = 0;
};

class DemoPlayer {
 public:
  explicit DemoPlayer(std::uint64_t seed);
  // One frame's play, before the frame is run: moves the paddle where a hand would have it by
  // now and clicks when the game waits for a click or the laser is ready. elapsedMs is the
  // frame's lag.
  void Play(DemoTable& table, std::int32_t elapsedMs);

 private:
  double TargetCentre(const DemoTable& table);
  void MoveHand(DemoTable& table, double target, std::int32_t elapsedMs);

  Pcg32Random random_;
  double hand_ = 400.0;       // where the hand holds the paddle's centre, playfield pixels
  double aim_ = 400.0;        // where the hand is heading, seen a reaction time ago
  double aimError_ = 0.0;     // how far off the ball the hand aims, pixels
  std::int32_t reactMs_ = 0;  // until the next look at the field
  std::int32_t clickMs_ = 0;  // until the next click while the game waits for one
  std::int32_t fireMs_ = 0;   // until the next volley of the laser
};

}  // namespace tessaril
