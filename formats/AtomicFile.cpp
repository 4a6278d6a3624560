#include "formats/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tessaril::formats {

namespace {

std::string PathText(const std::filesystem::path& file) {
  const std::u8string text = file.u8string();
  return std::string(text.begin(), text.end());
}

std::string ErrnoText(int error) { return std::generic_category().message(error); }

std::FILE* OpenFile(const std::filesystem::path& file, bool exclusiveWrite) {
#ifdef _WIN32
  return _wfopen(file.c_str(), exclusiveWrite ? L"wbx" : L"rb");
#else
  return std::fopen(file.c_str(), exclusiveWrite ? "wbx" : "rb");
#endif
}

// A name no other writer uses at the same moment: process, time and a counter.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
#ifdef _WIN32
  const long process = static_cast<long>(_getpid());
#else
  const long process = static_cast<long>(::getpid());
#endif
  std::filesystem::path name = file.filename();
  name += "." + std::to_string(process) + "-" + std::to_string(ticks % 1000000007) + "-" +
          std::to_string(counter++) + "-" + std::to_string(attempt) + ".tmp";
  return file.parent_path() / name;
}

bool FlushToDisk(std::FILE* f) {
  if (std::fflush(f) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(f)) == 0;
#else
  return ::fsync(::fileno(f)) == 0;
#endif
}

// Makes the rename itself durable; failure here is not worth failing the save for.
void SyncDirectory([[maybe_unused]] const std::filesystem::path& directory) {
#ifndef _WIN32
  const std::string name = directory.empty() ? std::string(".") : directory.string();
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#endif
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  const auto fail = [&](const std::string& reason) {
    throw FileWriteError("Cannot write '" + PathText(file) + "': " + reason);
  };
  if (file.filename().empty()) fail("not a file name");

  std::filesystem::path temporary;
  std::FILE* f = nullptr;
  for (unsigned attempt = 0; attempt < 100 && f == nullptr; ++attempt) {
    temporary = TemporaryBeside(file, attempt);
    errno = 0;
    f = OpenFile(temporary, true);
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
  const bool flushed = written && FlushToDisk(f);
  const int error = errno;
  const bool closed = std::fclose(f) == 0;
  if (!written || !flushed) discard(error);
  if (!closed) discard(errno);

  std::error_code renameError;
  std::filesystem::rename(temporary, file, renameError);
  if (renameError) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    fail(renameError.message());
  }
  SyncDirectory(file.parent_path());
}

bool ReadFileBounded(const std::filesystem::path& file, std::string& out, std::size_t maxBytes,
                     std::string& reason) {
  out.clear();
  reason.clear();
  errno = 0;
  std::FILE* f = OpenFile(file, false);
  if (f == nullptr) {
    reason = ErrnoText(errno != 0 ? errno : ENOENT);
    return false;
  }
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
