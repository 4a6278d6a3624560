#pragma once
// A named pipe (FIFO) where a player's file should be, and a watchdog that keeps a reader that
// waits on it from hanging the test: opening a pipe for reading waits until some process opens
// it for writing, so a reader that forgets to refuse it would wait for ever.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "tests/support/WindowsSkips.h"

namespace tessaril::testing {

#ifdef _WIN32
struct NamedPipe {
  static constexpr const char* kMissing = kNoNamedPipes;
};
inline bool MakeNamedPipe(const std::filesystem::path&) { return false; }
#else
struct NamedPipe {
  static constexpr const char* kMissing = nullptr;
};
inline bool MakeNamedPipe(const std::filesystem::path& path) {
  return ::mkfifo(path.c_str(), 0600) == 0;
}
#endif

// Watches over the calls made while it lives. Once `patience` has passed, it opens the pipe's
// writing end and closes it again, over and over: a reader waiting to open the pipe is let
// through and reads an empty file, so the test goes on and fails on Fired() instead of hanging.
class PipeWatchdog {
 public:
  explicit PipeWatchdog(std::filesystem::path pipe,
                        std::chrono::milliseconds patience = std::chrono::seconds(5))
      : pipe_(std::move(pipe)), thread_([this, patience] { Watch(patience); }) {}
  ~PipeWatchdog() { Stop(); }
  PipeWatchdog(const PipeWatchdog&) = delete;
  PipeWatchdog& operator=(const PipeWatchdog&) = delete;

  // Ends the watch; true when some call waited on the pipe and had to be let through.
  bool Stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    return fired_;
  }

 private:
  void Watch(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(lock, patience, [this] { return stopped_; })) return;
    fired_ = true;
    while (!stopped_) {
      lock.unlock();
#ifndef _WIN32
      // Succeeds only while a reader has the pipe open or is waiting to.
      const int fd = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
#endif
      lock.lock();
      wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return stopped_; });
    }
  }

  std::filesystem::path pipe_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopped_ = false;
  bool fired_ = false;  // written by the watching thread, read after it is joined
  std::thread thread_;  // last: starts once everything it uses is made
};

}  // namespace tessaril::testing
