#include "formats/RecordsLock.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <thread>

#include "formats/AtomicFile.h"
#include "formats/SharedRecords.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace tessaril::formats {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& records, const std::string& reason) {
  throw FileWriteError("Cannot write '" + PathText(records) + "': " + reason);
}

}  // namespace

#ifdef _WIN32
// LockFileEx on the lock file, opened with CreateFileW (OPEN_ALWAYS) and locked with
// LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY in the same waiting loop as below; the
// system lets go of it when the process ends. Written with the Windows port.
#error "RecordsLock: the Windows lock (LockFileEx) belongs to the Windows port"
#else
RecordsLock::RecordsLock(const std::filesystem::path& records, std::chrono::milliseconds patience) {
  const std::filesystem::path file = records.parent_path() / kRecordsLockName;
  TakeSharedRecords();
  // flock, not fcntl: a lock of its own for each open file, so that two writers in one process
  // (the tests' games) shut each other out too, and no other close of the file lets it go.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) {
    const int error = errno;
    GiveSharedRecords();
    Fail(records, std::generic_category().message(error));
  }
  const auto deadline = std::chrono::steady_clock::now() + patience;
  bool waited = false;
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    if (!waited) AtFileStep(FileStep::LockWait, file);
    waited = true;
    if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd_);
      fd_ = -1;
      GiveSharedRecords();
      if (error != EWOULDBLOCK) Fail(records, std::generic_category().message(error));
      Fail(records, "another program has held the records for " +
                        std::to_string((patience.count() + 999) / 1000) +
                        " s; it may have stopped");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

RecordsLock::~RecordsLock() {
  if (fd_ < 0) return;
  ::close(fd_);  // lets go of the lock
  GiveSharedRecords();
}
#endif

}  // namespace tessaril::formats
