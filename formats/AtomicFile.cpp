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

#include "formats/SystemFiles.h"
#include "formats/SystemReason.h"

namespace tessaril::formats {

std::string PathText(const std::filesystem::path& file) {
  const std::u8string text = file.u8string();
  return std::string(text.begin(), text.end());
}

std::filesystem::path PathOf(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// A name no other writer uses at the same moment: process, time and a counter.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  std::filesystem::path name = file.filename();
  name += "." + std::to_string(system::ThisProcess()) + "-" + std::to_string(ticks % 1000000007) +
          "-" + std::to_string(counter++) + "-" + std::to_string(attempt) + ".tmp";
  return file.parent_path() / name;
}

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

// Removes the temporary files that saves of `file` cut short left behind: only names of our own
// pattern for this very file, only regular files, and only when the process that wrote them no
// longer runs, so a save in progress elsewhere keeps its file. A process id taken over by a new
// process keeps its file too, until a save after that process ends. Nothing here can fail the
// save.
void RemoveStaleTemporaries(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  const std::string target = PathText(file.filename());
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const long writer = WriterOf(PathText(it->path().filename()), target);
    if (writer <= 0 || writer == system::ThisProcess()) continue;
    if (system::ProcessRuns(writer)) continue;
    std::error_code ignored;
    if (!fs::is_regular_file(it->symlink_status(ignored))) continue;
    fs::remove(it->path(), ignored);
  }
}

bool FlushToDisk(std::FILE* f, const std::filesystem::path& file) {
  if (std::fflush(f) != 0) return false;
  AtFileStep(FileStep::Sync, file);
  return system::CommitToDisk(f);
}

// Makes the rename itself durable; failure here is not worth failing the save for.
void SyncDirectory(const std::filesystem::path& directory) { system::SyncFolder(directory); }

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
  if (linkError) fail(ReasonOf(linkError));
  if (target.filename().empty()) fail("not a file name");
  // First, so that the room they took is free for this save.
  RemoveStaleTemporaries(target);

  std::filesystem::path temporary;
  std::FILE* f = nullptr;
  for (unsigned attempt = 0; attempt < 100 && f == nullptr; ++attempt) {
    temporary = TemporaryBeside(target, attempt);
    errno = 0;
    f = system::CreateExclusively(temporary);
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
  system::MoveOver(temporary, target, renameError);
  if (renameError) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    fail(ReasonOf(renameError));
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
  return system::OpenRegularFile(file, reason);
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
