#include "formats/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tessaril::formats {

std::string PathText(const std::filesystem::path& file) {
  const std::u8string text = file.u8string();
  return std::string(text.begin(), text.end());
}

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

std::FILE* CreateExclusively(const std::filesystem::path& file) {
#ifdef _WIN32
  return _wfopen(file.c_str(), L"wbx");
#else
  return std::fopen(file.c_str(), "wbx");
#endif
}

long ThisProcess() {
#ifdef _WIN32
  return static_cast<long>(_getpid());
#else
  return static_cast<long>(::getpid());
#endif
}

// A name no other writer uses at the same moment: process, time and a counter.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  std::filesystem::path name = file.filename();
  name += "." + std::to_string(ThisProcess()) + "-" + std::to_string(ticks % 1000000007) + "-" +
          std::to_string(counter++) + "-" + std::to_string(attempt) + ".tmp";
  return file.parent_path() / name;
}

#ifndef _WIN32
// The process id in a name TemporaryBeside gave for `target`; -1 for any other name.
long WriterOf(const std::string& name, const std::string& target) {
  const std::string_view suffix = ".tmp";
  if (name.size() <= target.size() + 1 + suffix.size() || !name.starts_with(target + ".") ||
      !name.ends_with(suffix)) {
    return -1;
  }
  // Four groups of digits joined by '-': process, ticks, counter, attempt.
  const std::string_view middle = std::string_view(name).substr(
      target.size() + 1, name.size() - target.size() - 1 - suffix.size());
  int groups = 1;
  bool digitBefore = false;
  for (const char c : middle) {
    if (c >= '0' && c <= '9') {
      digitBefore = true;
    } else if (c == '-' && digitBefore) {
      ++groups;
      digitBefore = false;
    } else {
      return -1;
    }
  }
  if (groups != 4 || !digitBefore) return -1;
  const std::string_view process = middle.substr(0, middle.find('-'));
  if (process.size() > 9) return -1;  // no process id is that long
  return std::stol(std::string(process));
}
#endif

// Removes the temporary files that saves of `file` cut short left behind: only names of our own
// pattern for this very file, only regular files, and only when the process that wrote them no
// longer runs, so a save in progress elsewhere keeps its file. A process id taken over by a new
// process keeps its file too, until a save after that process ends. Nothing here can fail the
// save.
void RemoveStaleTemporaries([[maybe_unused]] const std::filesystem::path& file) {
#ifndef _WIN32
  namespace fs = std::filesystem;
  const std::string target = file.filename().string();
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const long writer = WriterOf(it->path().filename().string(), target);
    if (writer <= 0 || writer == ThisProcess()) continue;
    if (::kill(static_cast<pid_t>(writer), 0) == 0 || errno != ESRCH) continue;  // still running
    std::error_code ignored;
    if (!fs::is_regular_file(it->symlink_status(ignored))) continue;
    fs::remove(it->path(), ignored);
  }
#endif
}

bool FlushToDisk(std::FILE* f, const std::filesystem::path& file) {
  if (std::fflush(f) != 0) return false;
  AtFileStep(FileStep::Sync, file);
#ifdef _WIN32
  return _commit(_fileno(f)) == 0;
#else
  return ::fsync(::fileno(f)) == 0;
#endif
}

// Makes the rename itself durable; failure here is not worth failing the save for.
void SyncDirectory([[maybe_unused]] const std::filesystem::path& directory) {
#ifndef _WIN32
  AtFileStep(FileStep::Sync, directory);
  const std::string name = directory.empty() ? std::string(".") : directory.string();
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#endif
}

// The file a save of `file` replaces: `file` itself, or, when it is a symbolic link, the file at
// the end of its chain of links, whether that file exists yet or not. A player who keeps the
// records in another folder (a synced one) links rec.zlv there; writing over the link itself
// would quietly cut it. Errors reading a link fail the save; nothing else here does, as the
// save itself then says what is wrong.
std::filesystem::path FileBehindLinks(const std::filesystem::path& file, std::error_code& error) {
  namespace fs = std::filesystem;
  constexpr int kMostLinks = 40;  // as many as the kernel follows in one path
  fs::path at = file;
  for (int links = 0; links <= kMostLinks; ++links) {
    std::error_code statusError;
    if (!fs::is_symlink(fs::symlink_status(at, statusError))) return at;
    fs::path next = fs::read_symlink(at, error);
    if (error) return {};
    // A relative link is relative to the folder the link is in; the parts are left for the
    // system to follow, as it does when it opens the link ("..", folders that are links).
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return {};
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, Links links) {
  const auto fail = [&](const std::string& reason) {
    throw FileWriteError("Cannot write '" + PathText(file) + "': " + reason);
  };
  if (file.filename().empty()) fail("not a file name");
  std::error_code linkError;
  // From here on, the file replaced: the temporary goes beside it, in its own folder, so that
  // the rename stays within one file system and the links that lead to it stay as they are. A
  // link replaced is renamed over like any file.
  const std::filesystem::path target =
      links == Links::WriteThrough ? FileBehindLinks(file, linkError) : file;
  if (linkError) fail(linkError.message());
  if (target.filename().empty()) fail("not a file name");
  // First, so that the room they took is free for this save.
  RemoveStaleTemporaries(target);

  std::filesystem::path temporary;
  std::FILE* f = nullptr;
  for (unsigned attempt = 0; attempt < 100 && f == nullptr; ++attempt) {
    temporary = TemporaryBeside(target, attempt);
    errno = 0;
    f = CreateExclusively(temporary);
    if (f == nullptr && errno != EEXIST) fail(ErrnoText(errno != 0 ? errno : EIO));
  }
  if (f == nullptr) fail("no free name for a temporary file");

  const auto discard = [&](int error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    fail(ErrnoText(error != 0 ? error : EIO));
  };
  errno = 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool flushed = written && FlushToDisk(f, temporary);
  const int error = errno;
  const bool closed = std::fclose(f) == 0;
  if (!written || !flushed) discard(error);
  if (!closed) discard(errno);

  std::error_code renameError;
  AtFileStep(FileStep::Rename, target);
  std::filesystem::rename(temporary, target, renameError);
  if (renameError) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    fail(renameError.message());
  }
  SyncDirectory(target.parent_path());
}

void SyncFolder(const std::filesystem::path& folder) { SyncDirectory(folder); }

void IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

std::FILE* OpenRegularFile(const std::filesystem::path& file, std::string& reason) {
  reason.clear();
  errno = 0;
#ifdef _WIN32
  std::FILE* f = _wfopen(file.c_str(), L"rb");
  if (f == nullptr) {
    reason = ErrnoText(errno != 0 ? errno : ENOENT);
    return nullptr;
  }
  struct _stat64 info {};
  if (_fstat64(_fileno(f), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
    std::fclose(f);
    reason = "not a regular file";
    return nullptr;
  }
  return f;
#else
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
#endif
}

bool ReadFileBounded(const std::filesystem::path& file, std::string& out, std::size_t maxBytes,
                     std::string& reason) {
  out.clear();
  std::FILE* f = OpenRegularFile(file, reason);
  if (f == nullptr) return false;
  errno = 0;
  char buffer[1 << 16];
  while (out.size() < maxBytes) {
    const std::size_t want = std::min(sizeof buffer, maxBytes - out.size());
    const std::size_t got = std::fread(buffer, 1, want, f);
    out.append(buffer, got);
    if (got < want) break;
  }
  const bool failed = std::ferror(f) != 0;
  const int error = errno;
  std::fclose(f);
  if (failed) {
    out.clear();
    reason = ErrnoText(error != 0 ? error : EIO);
    return false;
  }
  return true;
}

bool ReadFileBounded(const std::filesystem::path& file, std::string& out, std::size_t maxBytes) {
  std::string reason;
  return ReadFileBounded(file, out, maxBytes, reason);
}

}  // namespace tessaril::formats
