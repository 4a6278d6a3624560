#pragma once
// Makes file permissions bind this thread for as long as it lives, root included: the
// capabilities that let root write into a read-only folder leave the thread's effective set
// and come back at the end. Tests run as root here, where a read-only folder would otherwise
// prove nothing. Capabilities belong to a thread, so the code under test must run on this one.
#ifdef _WIN32
#include "tests/support/WindowsSkips.h"

namespace tessaril::testing {

class PermissionsBind {
 public:
  static constexpr const char* kMissing = kNoPermissionsBind;
  PermissionsBind() {}
  ~PermissionsBind() {}
};

}  // namespace tessaril::testing
#else
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "tests/support/WindowsSkips.h"

namespace tessaril::testing {

class PermissionsBind {
 public:
  static constexpr const char* kMissing = nullptr;
  PermissionsBind() {
    if (Get(saved_)) {
      __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
      for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i) lowered[i] = saved_[i];
      for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        lowered[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
      changed_ = Set(lowered);
    }
  }
  ~PermissionsBind() {
    if (changed_) Set(saved_);
  }
  PermissionsBind(const PermissionsBind&) = delete;
  PermissionsBind& operator=(const PermissionsBind&) = delete;

 private:
  static bool Get(__user_cap_data_struct* data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
  }
  static bool Set(const __user_cap_data_struct* data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
  }

  __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3]{};
  bool changed_ = false;
};

}  // namespace tessaril::testing
#endif
