// The records' lock on Windows: LockFileEx on the lock file, which the system lets go of when
// the handle closes or the process ends. Like flock, a lock belongs to its handle, so two writers
// in one process shut each other out too.
#include <windows.h>

#include <thread>

#include "formats/AtomicFile.h"
#include "formats/RecordsLock.h"
#include "formats/SystemReason.h"

namespace tessaril::formats {

RecordsLock::RecordsLock(const std::filesystem::path& records, std::chrono::milliseconds patience) {
  const std::filesystem::path file = records.parent_path() / kRecordsLockName;
  // Shared for reading and writing, so that another program can open the file to wait for the
  // lock; never inherited by the game a tool starts.
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const std::error_code error(static_cast<int>(GetLastError()), std::system_category());
    Fail(records, ReasonOf(error));
  }
  const auto deadline = std::chrono::steady_clock::now() + patience;
  bool waited = false;
  for (;;) {
    OVERLAPPED whole{};
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                   MAXDWORD, &whole))
      break;
    const DWORD failure = GetLastError();
    if (!waited) AtFileStep(FileStep::LockWait, file);
    waited = true;
    if (failure != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= deadline) {
      CloseHandle(handle);
      if (failure != ERROR_LOCK_VIOLATION)
        Fail(records, ReasonOf(std::error_code(static_cast<int>(failure), std::system_category())));
      FailHeld(records, patience);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  lock_ = reinterpret_cast<std::intptr_t>(handle);
}

RecordsLock::~RecordsLock() {
  if (lock_ != -1) CloseHandle(reinterpret_cast<HANDLE>(lock_));  // lets go of the lock
}

}  // namespace tessaril::formats
