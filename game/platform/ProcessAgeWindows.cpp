// The process's age on Windows: its creation time against the system time, both in 100 ns
// steps.
#include <windows.h>

#include "game/platform/ProcessAge.h"

namespace tessaril {

long long MillisecondsSinceProcessStart() {
  FILETIME created{}, exited{}, kernel{}, user{}, now{};
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1;
  GetSystemTimeAsFileTime(&now);
  const auto steps = [](const FILETIME& time) {
    return (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  };
  return (steps(now) - steps(created)) / 10000;
}

}  // namespace tessaril
