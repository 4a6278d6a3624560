// The records' lock on Linux and other POSIX systems: flock on the lock file; in the browser
// also the other tabs' (SharedRecords.h).
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "formats/AtomicFile.h"
#include "formats/RecordsLock.h"
#include "formats/SharedRecords.h"

namespace tessaril::formats {

RecordsLock::RecordsLock(const std::filesystem::path& records, std::chrono::milliseconds patience) {
  const std::filesystem::path file = records.parent_path() / kRecordsLockName;
  TakeSharedRecords();
  // flock, not fcntl: a lock of its own for each open file, so that two writers in one process
  // (the tests' games) shut each other out too, and no other close of the file lets it go.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  lock_ = fd;
  if (fd < 0) {
    const int error = errno;
    GiveSharedRecords();
    Fail(records, std::generic_category().message(error));
  }
  const auto deadline = std::chrono::steady_clock::now() + patience;
  bool waited = false;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    if (!waited) AtFileStep(FileStep::LockWait, file);
    waited = true;
    if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      lock_ = -1;
      GiveSharedRecords();
      if (error != EWOULDBLOCK) Fail(records, std::generic_category().message(error));
      FailHeld(records, patience);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

RecordsLock::~RecordsLock() {
  if (lock_ < 0) return;
  ::close(static_cast<int>(lock_));  // lets go of the lock
  GiveSharedRecords();
}

}  // namespace tessaril::formats
