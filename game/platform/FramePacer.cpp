#include "game/platform/FramePacer.h"

namespace tessaril {

namespace {

constexpr int kFallbackRefreshHz = 60;

}  // namespace

std::uint64_t FramePacer::TicksToWait(std::uint64_t now, std::uint64_t frequency, int refreshHz,
                                      bool vsync) const {
  if (!presented_ || frequency == 0) return 0;
  const std::uint64_t hz =
      static_cast<std::uint64_t>(refreshHz > 0 ? refreshHz : kFallbackRefreshHz);
  const std::uint64_t period = frequency / (vsync ? 2 * hz : hz);
  const std::uint64_t due = lastPresent_ + period;
  return now < due ? due - now : 0;
}

}  // namespace tessaril
