#pragma once
// Lowers this process's file size limit for as long as it lives, so that writing fails part
// way as on a full disk. Tests run as root here, and root ignores permissions, but not this.
#ifdef _WIN32
#include "tests/support/WindowsSkips.h"

namespace tessaril::testing {

class FileSizeLimit {
 public:
  static constexpr const char* kMissing = kNoFileSizeLimit;
  explicit FileSizeLimit(long long) {}
};

}  // namespace tessaril::testing
#else
#include <signal.h>
#include <sys/resource.h>

#include "tests/support/WindowsSkips.h"

namespace tessaril::testing {

class FileSizeLimit {
 public:
  static constexpr const char* kMissing = nullptr;
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  sighandler_t oldHandler_ = SIG_DFL;
};

}  // namespace tessaril::testing
#endif
