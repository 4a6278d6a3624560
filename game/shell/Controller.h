#pragma once
// Steering with a game controller. The stick and the d-pad push a pointer across the playfield
// as the mouse would move it, at a speed set by how far they are pushed, integrated over the
// time the frames take; the paddle follows the pointer through the mouse's own command. The
// mouse and the controller share the pointer, so neither undoes the other.
#include <cstdint>
#include <optional>

#include "game/engine/Maths.h"
#include "game/engine/Platform.h"

namespace tessaril {

class ControllerSteering {
 public:
  // The pointer's range: the mouse's playfield pixels.
  static constexpr double kFieldWidth = 800.0;
  // Stick deflections up to this fraction count as rest: worn sticks never quite centre.
  static constexpr double kDeadZone = 0.15;
  // A full push (or the d-pad) crosses the field in this time, about as fast as a brisk mouse.
  static constexpr double kCrossingMs = 700.0;
  // Beyond the dead zone the speed grows as the push to this power: small pushes stay fine
  // for lining up under the ball, a full push is full speed.
  static constexpr double kCurve = 1.5;

  // The power the speed's curve is taken with: the game's own (a replay's may differ).
  void UseMaths(const RulesMaths& maths) { maths_ = &maths; }
  void SetStick(double deflection) { stick_ = deflection; }
  void SetButton(ControllerButton button, bool down);
  // The controller went away: nothing is pushed any more.
  void Release();
  // The mouse (or the paddle's place) puts the pointer here.
  void Place(double x);
  bool Placed() const { return x_.has_value(); }

  // Pointer speed in pixels per millisecond, negative to the left.
  double Speed() const;
  bool Moving() const { return Speed() != 0.0; }
  // Moves a placed pointer by elapsedMs at the present speed, within the field, and returns
  // where it is, rounded to the whole pixel the mouse would report.
  int Advance(std::int32_t elapsedMs);
  double X() const { return x_.value_or(0.0); }

 private:
  const RulesMaths* maths_ = &PortableMaths();
  double stick_ = 0.0;
  bool left_ = false, right_ = false;
  std::optional<double> x_;
};

}  // namespace tessaril
