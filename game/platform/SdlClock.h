#pragma once
// The real clock: SDL's millisecond ticks and performance counter.
#include "game/machine/Clock.h"

namespace tessaril {

class SdlClock final : public Clock {
 public:
  std::uint64_t Milliseconds() override;
  std::uint64_t PerformanceCounter() override;
  void Sleep(int milliseconds) override;
};

}  // namespace tessaril
