/*
 * Counts presents and appends one line at the first and another at destruction, opening the file
 * anew for each, so none stays open in between.
 */
#include "game/platform/FrameLog.h"

#include <cstdlib>
#include <fstream>

#include "game/platform/ProcessAge.h"

namespace tessaril {

std::unique_ptr<FrameLog> FrameLog::FromEnvironment() {
  const char* path = std::getenv("TESSARIL_LOG_FRAMES");
  if (path == nullptr || *path == '\0') return nullptr;
  return std::make_unique<FrameLog>(path);
}

FrameLog::~FrameLog() {
  if (presents_ == 0) return;
  // The time runs until destruction, not to the last present, so any delay before teardown counts
  // too.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - firstPresent_)
                      .count();
  std::ofstream(path_, std::ios::app) << "frames " << presents_ << " over-ms " << ms << "\n";
}

void FrameLog::Presented() {
  if (presents_++ > 0) return;
  // The steady clock measures the duration, so adjusting the wall clock cannot distort it.
  firstPresent_ = std::chrono::steady_clock::now();
  const auto wall = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
  const long long sinceStartMs = MillisecondsSinceProcessStart();
  std::ofstream out(path_, std::ios::app);
  out << "first-frame wall-us " << wall << " since-start-ms " << sinceStartMs << "\n";
}

}  // namespace tessaril
