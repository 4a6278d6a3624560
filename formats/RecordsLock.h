#pragma once
// One writer of the records at a time. Entering a record and clearing the table read rec.zlv
// again, change it and move the replays beside it; two programs doing that at once would each
// write over what the other just wrote. The lock is the operating system's advisory lock on a
// file of its own in the records' folder, so it goes with the process that held it, however
// that process ends.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tessaril::formats {

// How long a writer waits for another to let go: entering a record takes milliseconds, so a
// lock held this long belongs to a program that stopped (a debugger, Ctrl+Z).
inline constexpr std::chrono::milliseconds kRecordsLockPatience{5000};

// The lock file's name in the records' folder.
inline constexpr char kRecordsLockName[] = "rec.lock";

class RecordsLock {
 public:
  // Takes the lock of the records file `records` (its lock file is beside it), waiting at most
  // `patience`. Throws FileWriteError naming `records` and the reason: the lock file cannot be
  // made ("Cannot write 'rec.zlv': Permission denied"), or another program holds the lock
  // ("Cannot write 'rec.zlv': another program has held the records for 5 s; it may have
  // stopped").
  explicit RecordsLock(const std::filesystem::path& records,
                       std::chrono::milliseconds patience = kRecordsLockPatience);
  ~RecordsLock();
  RecordsLock(const RecordsLock&) = delete;
  RecordsLock& operator=(const RecordsLock&) = delete;

 private:
  [[noreturn]] static void Fail(const std::filesystem::path& records, const std::string& reason);
  [[noreturn]] static void FailHeld(const std::filesystem::path& records,
                                    std::chrono::milliseconds patience);

  // The open lock file, as the system's rule keeps it (RecordsLock<System>.cpp): a descriptor
  // on POSIX systems, a HANDLE on Windows; -1 for none.
  std::intptr_t lock_ = -1;
};

}  // namespace tessaril::formats
