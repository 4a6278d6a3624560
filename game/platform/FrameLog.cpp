#include "game/platform/FrameLog.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tessaril {
namespace {

// Milliseconds from the process's start to now; -1 when /proc does not tell.
long long SinceStartMs() {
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

}  // namespace

std::unique_ptr<FrameLog> FrameLog::FromEnvironment() {
  const char* path = std::getenv("TESSARIL_LOG_FRAMES");
  if (path == nullptr || *path == '\0') return nullptr;
  return std::make_unique<FrameLog>(path);
}

FrameLog::~FrameLog() {
  if (presents_ == 0) return;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - firstPresent_)
                      .count();
  std::ofstream(path_, std::ios::app) << "frames " << presents_ << " over-ms " << ms << "\n";
}

void FrameLog::Presented() {
  if (presents_++ > 0) return;
  firstPresent_ = std::chrono::steady_clock::now();
  timespec wall{};
  clock_gettime(CLOCK_REALTIME, &wall);
  const long long sinceStartMs = SinceStartMs();
  std::ofstream out(path_, std::ios::app);
  out << "first-frame wall-us " << wall.tv_sec * 1000000LL + wall.tv_nsec / 1000
      << " since-start-ms " << sinceStartMs << "\n";
}

}  // namespace tessaril
