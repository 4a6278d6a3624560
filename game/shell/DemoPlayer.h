#pragma once
// The demo's player: plays the game as a person would, through the same commands the mouse
// gives, with a little human lag and error.
#include <cstdint>

#include "game/engine/Random.h"

namespace tessaril {

class TMainForm;

class DemoPlayer {
 public:
  explicit DemoPlayer(std::uint64_t seed);
  // One frame's play, before the frame is run: moves the paddle where a hand would have it by
  // now and clicks when the game waits for a click or the laser is ready. elapsedMs is the
  // frame's lag.
  void Play(TMainForm& form, std::int32_t elapsedMs);

 private:
  double TargetCentre(TMainForm& form);
  void MoveHand(TMainForm& form, double target, std::int32_t elapsedMs);

  Pcg32Random random_;
  double hand_ = 400.0;       // where the hand holds the paddle's centre, playfield pixels
  double aim_ = 400.0;        // where the hand is heading, seen a reaction time ago
  double aimError_ = 0.0;     // how far off the ball the hand aims, pixels
  std::int32_t reactMs_ = 0;  // until the next look at the field
  std::int32_t clickMs_ = 0;  // until the next click while the game waits for one
  std::int32_t fireMs_ = 0;   // until the next volley of the laser
};

}  // namespace tessaril
