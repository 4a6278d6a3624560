// The pointer the game controller's stick and d-pad and the arrow keys push, which the paddle
// follows.
#include "game/shell/Controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessaril {

void ControllerSteering::SetButton(ControllerButton button, bool down) {
  if (button == ControllerButton::DpadLeft) left_ = down;
  if (button == ControllerButton::DpadRight) right_ = down;
}

void ControllerSteering::Release() {
  // Held arrows and the pointer's place stay as they are.
  stick_ = 0.0;
  left_ = right_ = false;
}

void ControllerSteering::SetArrow(int direction, bool down) {
  // Removing the direction first keeps it listed at most once: with left held, pressing right
  // gives {-1, 1}, and releasing right leaves left pushing.
  std::erase(arrows_, direction);
  if (down) arrows_.push_back(direction);
}

std::vector<InputEvent> ControllerSteering::Pushes() const {
  std::vector<InputEvent> pushes;
  if (stick_ != 0.0) {
    InputEvent e;
    e.Type = EventType::ControllerStick;
    e.Stick = stick_;
    pushes.push_back(e);
  }
  for (const auto& [held, button] : {std::pair{left_, ControllerButton::DpadLeft},
                                     std::pair{right_, ControllerButton::DpadRight}}) {
    if (!held) continue;
    InputEvent e;
    e.Type = EventType::ControllerButtonDown;
    e.Button = button;
    pushes.push_back(e);
  }
  // The order matters, since Speed lets the last arrow win.
  for (const int direction : arrows_) {
    InputEvent e;
    e.Type = EventType::KeyDown;
    e.Key = direction < 0 ? kKeyLeft : kKeyRight;
    pushes.push_back(e);
  }
  return pushes;
}

void ControllerSteering::Place(double x) { x_ = std::clamp(x, 0.0, kFieldWidth); }

double ControllerSteering::Speed() const {
  double push = 0.0;
  if (!arrows_.empty()) {
    push = arrows_.back();
  } else if (left_ != right_) {
    // The d-pad is all or nothing, and wins over the stick while held.
    push = right_ ? 1.0 : -1.0;
  } else {
    // Also reached with both d-pad directions held, which cancel out; a deflection past 1 counts
    // as a full push.
    const double amount = std::min(std::abs(stick_), 1.0);
    if (amount > kDeadZone) {
      // Rescaled so that speed rises from zero at the dead zone's edge: 0.575 gives 0.5, a push of
      // about 0.354.
      const double beyond = (amount - kDeadZone) / (1.0 - kDeadZone);
      push = std::copysign(maths_->Pow(beyond, kCurve), stick_);
    }
  }
  return push * kFieldWidth / kCrossingMs;
}

int ControllerSteering::Advance(std::int32_t elapsedMs) {
  // The pointer keeps its fraction and only the returned value is rounded, so slow pushes add up
  // over frames.
  Place(X() + Speed() * elapsedMs);
  return static_cast<int>(std::lround(X()));
}

}  // namespace tessaril
