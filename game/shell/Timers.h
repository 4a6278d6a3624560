#pragma once
// The three timers of the main form, driven by the main loop's clock.
#include <cstdint>

namespace tessaril {

// An interval timer: due once Interval ms have passed since it was last enabled or ticked.
class IntervalTimer {
 public:
  explicit IntervalTimer(std::int32_t intervalMs, bool enabled)
      : Interval(intervalMs), enabled_(enabled) {}
  bool Enabled() const { return enabled_; }
  // Enabling a disabled timer starts its interval anew.
  void SetEnabled(bool enabled, std::uint64_t nowMs);
  // Disable, then enable: the full interval starts again.
  void Restart(std::uint64_t nowMs);
  // True (and the interval starts again) when enabled and the interval has passed.
  bool Due(std::uint64_t nowMs);

  std::int32_t Interval;

 private:
  bool enabled_;
  std::uint64_t startMs_ = 0;
};

// The frame timer: one tick per pass of the main loop while enabled, with LagCount the whole
// milliseconds since the previous tick (at least 1, at most formats::kMaxFrameLagMs), and the
// measured frame rate. A longer wait (the machine slept, the window was dragged for minutes) is
// a stall the game sits out: it costs one longest frame, whose ball flies in a bounded number
// of pieces, not hours of them.
class FrameTimer {
 public:
  bool Enabled() const { return enabled_; }
  // A re-enabled timer counts afresh, so a pause never becomes one giant step.
  void SetEnabled(bool enabled, std::uint64_t nowMs);
  // Returns LagCount for a tick at nowMs and updates the frame rate (recomputed whenever at
  // least 1000 ms have passed since the last computation).
  std::int32_t Tick(std::uint64_t nowMs);
  std::int32_t FrameRate() const { return frameRate_; }

 private:
  bool enabled_ = true;
  bool started_ = false;
  std::uint64_t lastTickMs_ = 0;
  std::uint64_t rateStartMs_ = 0;
  std::int32_t ticksSinceRate_ = 0;
  std::int32_t frameRate_ = 0;
};

}  // namespace tessaril
