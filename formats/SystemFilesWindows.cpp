// The file operations on Windows, through the wide (UTF-16) calls alone, so that a path of any
// letters reaches the system as it is.
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "formats/SystemFiles.h"

namespace tessaril::formats::system {

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// How long a replace waits for another program to let go of the file it replaces: a virus
// scanner or the search indexer opens a file that was just written, for milliseconds as a rule.
constexpr std::chrono::milliseconds kReplacePatience{2000};

// The errors another program's open handle gives a replace; worth another try.
bool HeldByAnother(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
         error == ERROR_LOCK_VIOLATION;
}

// The Windows error as the errno whose text the programs translate, where there is one.
std::error_code ErrorOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return std::make_error_code(std::errc::permission_denied);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_WRITE_PROTECT:
      return std::make_error_code(std::errc::read_only_file_system);
    case ERROR_NOT_SAME_DEVICE:
      return std::make_error_code(std::errc::cross_device_link);
    case ERROR_DIRECTORY:
      return std::make_error_code(std::errc::not_a_directory);
    case ERROR_FILENAME_EXCED_RANGE:
      return std::make_error_code(std::errc::filename_too_long);
    default:
      return {static_cast<int>(error), std::system_category()};
  }
}

}  // namespace

std::FILE* CreateExclusively(const std::filesystem::path& file) {
  return _wfopen(file.c_str(), L"wbx");
}

long ThisProcess() { return static_cast<long>(GetCurrentProcessId()); }

bool ProcessRuns(long process) {
  HANDLE handle =
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
  if (handle == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;  // there, but not ours
  DWORD code = 0;
  const bool running = GetExitCodeProcess(handle, &code) != 0 && code == STILL_ACTIVE;
  CloseHandle(handle);
  return running;
}

bool CommitToDisk(std::FILE* f) { return _commit(_fileno(f)) == 0; }

// Windows makes a rename last with the file's own flush (MOVEFILE_WRITE_THROUGH); a folder
// cannot be flushed.
void SyncFolder(const std::filesystem::path&) {}

void MoveOver(const std::filesystem::path& from, const std::filesystem::path& to,
              std::error_code& error) {
  error.clear();
  const auto deadline = std::chrono::steady_clock::now() + kReplacePatience;
  for (;;) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return;
    const DWORD failure = GetLastError();
    if (!HeldByAnother(failure) || std::chrono::steady_clock::now() >= deadline) {
      error = ErrorOf(failure);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::FILE* OpenRegularFile(const std::filesystem::path& file, std::string& reason) {
  std::FILE* f = _wfopen(file.c_str(), L"rb");
  if (f == nullptr) {
    const int error = errno != 0 ? errno : ENOENT;
    // Windows refuses to open a folder as "Permission denied"; it is said as on other systems.
    const DWORD attributes = GetFileAttributesW(file.c_str());
    const bool folder =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    reason = ErrnoText(folder ? EISDIR : error);
    return nullptr;
  }
  struct _stat64 info {};
  if (_fstat64(_fileno(f), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
    const bool folder = (info.st_mode & _S_IFMT) == _S_IFDIR;
    std::fclose(f);
    reason = folder ? ErrnoText(EISDIR) : "not a regular file";
    return nullptr;
  }
  return f;
}

}  // namespace tessaril::formats::system
