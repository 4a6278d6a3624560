#pragma once
// What the tests of a POSIX system's own calls need and Windows does not have. On Windows each
// helper here stands in for the POSIX one of the same name, does nothing, and names why: the test
// that needs it is skipped with that reason (TESSARIL_NEEDS), so that the run lists what was not
// tried and why. Everything else in those tests runs on both.
#include <gtest/gtest.h>

// Skips the test where `helper` cannot do its job, saying why.
#define TESSARIL_NEEDS(helper)                                                         \
  if (const char* missing = ::tessaril::testing::helper::kMissing; missing != nullptr) \
  GTEST_SKIP() << missing

namespace tessaril::testing {

// The reasons, one per helper.
inline constexpr const char* kNoFileSizeLimit =
    "Windows has no file size limit (ulimit -f) to stand for a full disk";
inline constexpr const char* kNoNamedPipes =
    "Windows has no named pipe in the file system (mkfifo) to open as a file";
inline constexpr const char* kNoPermissionsBind =
    "a read-only folder on Windows still takes new files, and the tests' user has no "
    "capabilities to lower";
inline constexpr const char* kNoFork =
    "the test holds a lock or a file in a forked child process, which Windows does not have";

inline constexpr const char* kNoAddressSpaceLimit =
    "Windows has no limit on a process's address space (setrlimit) to read a file under, in a "
    "forked child";

inline constexpr const char* kNoSymbolicLinks =
    "std::filesystem on MinGW makes no symbolic links (Windows gives them to administrators and "
    "developer mode only)";

struct SymbolicLinks {
#ifdef _WIN32
  static constexpr const char* kMissing = kNoSymbolicLinks;
#else
  static constexpr const char* kMissing = nullptr;
#endif
};

// Whether a folder has a mode of its own to check (0700): not on Windows, whose folders keep
// their access in lists of the user's, inherited from the folder above.
#ifdef _WIN32
inline constexpr bool kFolderModes = false;
#else
inline constexpr bool kFolderModes = true;
#endif

}  // namespace tessaril::testing
