#include "game/shell/Timers.h"

#include <algorithm>
#include <cmath>

#include "formats/ReplayFile.h"

namespace tessaril {

void IntervalTimer::SetEnabled(bool enabled, std::uint64_t nowMs) {
  if (enabled && !enabled_) startMs_ = nowMs;
  enabled_ = enabled;
}

void IntervalTimer::Restart(std::uint64_t nowMs) {
  SetEnabled(false, nowMs);
  SetEnabled(true, nowMs);
}

bool IntervalTimer::Due(std::uint64_t nowMs) {
  if (!enabled_ || nowMs < startMs_ + static_cast<std::uint64_t>(Interval)) return false;
  startMs_ = nowMs;
  return true;
}

void FrameTimer::SetEnabled(bool enabled, std::uint64_t nowMs) {
  if (enabled && !enabled_) {
    started_ = true;
    lastTickMs_ = nowMs;
    // The rate is measured afresh too: a pause is no frame, and the last rate stands until a
    // new second has been counted.
    rateStartMs_ = nowMs;
    ticksSinceRate_ = 0;
  }
  enabled_ = enabled;
}

std::int32_t FrameTimer::Tick(std::uint64_t nowMs) {
  if (!started_) {
    // The very first tick only starts the clocks.
    started_ = true;
    lastTickMs_ = nowMs;
    rateStartMs_ = nowMs;
    return 1;
  }
  const std::uint64_t elapsed = nowMs > lastTickMs_ ? nowMs - lastTickMs_ : 0;
  lastTickMs_ = nowMs;
  ++ticksSinceRate_;
  if (nowMs >= rateStartMs_ + 1000) {
    // Rounded to nearest, ties to even, as the frame timer always reported it.
    frameRate_ = static_cast<std::int32_t>(
        std::nearbyint(ticksSinceRate_ * 1000.0 / static_cast<double>(nowMs - rateStartMs_)));
    ticksSinceRate_ = 0;
    rateStartMs_ = nowMs;
  }
  // Whole milliseconds since the previous tick, at least 1; a stall is taken as the longest frame.
  if (elapsed < 1) return 1;
  return static_cast<std::int32_t>(
      std::min<std::uint64_t>(elapsed, static_cast<std::uint64_t>(formats::kMaxFrameLagMs)));
}

}  // namespace tessaril
