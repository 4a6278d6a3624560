#pragma once
// For measuring the game from outside (bench/side-by-side, bench/floor read the lines): with
// TESSARIL_LOG_FRAMES=path, the moment the first frame is presented is appended to that file,
// and at the end how many frames were presented in how long. Not part of the game's own work:
// without the variable the display holds no log.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace tessaril {

class FrameLog {
 public:
  // The log TESSARIL_LOG_FRAMES names; nullptr when it names none.
  static std::unique_ptr<FrameLog> FromEnvironment();

  explicit FrameLog(std::string path) : path_(std::move(path)) {}
  // Appends "frames N over-ms M" when any frame was presented.
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // A frame was presented. The first appends "first-frame wall-us W since-start-ms S": the
  // wall clock in microseconds, and milliseconds since the process started.
  void Presented();

 private:
  std::string path_;
  std::uint64_t presents_ = 0;
  std::chrono::steady_clock::time_point firstPresent_;
};

}  // namespace tessaril
