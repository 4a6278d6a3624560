#include "game/platform/FramePacer.h"

namespace tessaril {

namespace {

constexpr int kFallbackRefreshHz = 60;

}  // namespace

std::uint32_t FramePacer::MillisecondsToWait(std::uint64_t now, std::uint64_t frequency,
                                             int refreshHz, bool vsync) {
  if (frequency == 0) return 0;
  const std::uint64_t hz =
      static_cast<std::uint64_t>(refreshHz > 0 ? refreshHz : kFallbackRefreshHz);
  period_ = frequency / (vsync ? 2 * hz : hz);
  if (!presented_) return 0;
  const std::uint64_t due = last_ + period_;
  if (now >= due) return 0;
  return static_cast<std::uint32_t>(((due - now) * 1000 + frequency / 2) / frequency);
}

void FramePacer::PresentBegins(std::uint64_t now) {
  // A present within a period of when it was due keeps the schedule: the next one is due a
  // period after this one was due, so sleeps rounded to whole milliseconds, a little early or a
  // little late, do not add up. A later one starts the schedule anew from now.
  if (presented_ && period_ > 0 && now >= last_ && now - last_ < 2 * period_) {
    last_ += period_;
  } else {
    last_ = now;
  }
  presented_ = true;
}

}  // namespace tessaril
