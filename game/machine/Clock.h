#pragma once
// Time as the game sees it: a millisecond tick count and a performance counter.
#include <cstdint>

namespace tessaril {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since some fixed start; wraps never in practice (64 bits).
  virtual std::uint64_t Milliseconds() = 0;
  // A fine-grained counter used only to reseed the random generator.
  virtual std::uint64_t PerformanceCounter() = 0;
  // Waits about this many milliseconds (the main loop's idle wait).
  virtual void Sleep(int milliseconds) = 0;
};

}  // namespace tessaril
