#pragma once
// Steering with a game controller and the arrow keys. The stick, the d-pad and the arrows push
// a pointer across the playfield as the mouse would move it, at a speed set by how far they
// are pushed, integrated over the time the frames take; the paddle follows the pointer through
// the mouse's own command. The mouse, the controller and the keys share the pointer, so none
// undoes another: the last one moved wins.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/engine/Maths.h"
#include "game/machine/Platform.h"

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
  // The left (-1) or right (1) arrow went down or up. Held, an arrow pushes as the d-pad does
  // and wins over the controller; of both held, the one pressed last.
  void SetArrow(int direction, bool down);
  // The keys went where their releases never come (another window, the record dialog).
  void ReleaseArrows() { arrows_.clear(); }
  // What pushes now (the stick, the d-pad, the arrows in the order pressed), as the events that
  // push so from rest: a replay starts from them.
  std::vector<InputEvent> Pushes() const;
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
  std::vector<int> arrows_;  // the arrows held, the last pressed last
  std::optional<double> x_;
};

}  // namespace tessaril
