// The file operations on Linux and other POSIX systems.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "formats/AtomicFile.h"
#include "formats/SystemFiles.h"

namespace tessaril::formats::system {

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

}  // namespace

std::FILE* CreateExclusively(const std::filesystem::path& file) {
  return std::fopen(file.c_str(), "wbx");
}

long ThisProcess() { return static_cast<long>(::getpid()); }

bool ProcessRuns(long process) {
  return ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
}

bool CommitToDisk(std::FILE* f) { return ::fsync(::fileno(f)) == 0; }

void SyncFolder(const std::filesystem::path& folder) {
  AtFileStep(FileStep::Sync, folder);
  const std::filesystem::path name = folder.empty() ? std::filesystem::path(".") : folder;
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

void MoveOver(const std::filesystem::path& from, const std::filesystem::path& to,
              std::error_code& error) {
  std::filesystem::rename(from, to, error);
}

std::FILE* OpenRegularFile(const std::filesystem::path& file, std::string& reason) {
  // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer, for ever.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    reason = ErrnoText(errno != 0 ? errno : ENOENT);
    return nullptr;
  }
  const auto refuse = [&](const std::string& why) -> std::FILE* {
    ::close(fd);
    reason = why;
    return nullptr;
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return refuse(ErrnoText(errno));
  if (S_ISDIR(info.st_mode)) return refuse(ErrnoText(EISDIR));
  if (!S_ISREG(info.st_mode)) return refuse("not a regular file");
  // Reads of a regular file never wait, but the stream should not meet EAGAIN all the same.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* f = ::fdopen(fd, "rb");
  if (f == nullptr) return refuse(ErrnoText(errno != 0 ? errno : EIO));
  return f;
}

}  // namespace tessaril::formats::system
