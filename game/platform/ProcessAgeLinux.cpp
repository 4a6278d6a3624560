// The process's age on Linux: its start in clock ticks since boot, from /proc, against the clock
// of the time since boot.
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "game/platform/ProcessAge.h"

namespace tessaril {

long long MillisecondsSinceProcessStart() {
  timespec boot{};
  clock_gettime(CLOCK_BOOTTIME, &boot);
  // The process's start, in clock ticks since boot, is the 22nd field of /proc/self/stat (the
  // 20th after the command name, which may hold spaces).
  std::ifstream statFile("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int i = 0; i < 20 && fields >> field; ++i) {
  }
  if (!fields || field.empty()) return -1;
  const long long ticks = std::atoll(field.c_str());
  const long long bootMs = boot.tv_sec * 1000LL + boot.tv_nsec / 1000000;
  return bootMs - ticks * 1000 / sysconf(_SC_CLK_TCK);
}

}  // namespace tessaril
