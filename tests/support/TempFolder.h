#pragma once
// A folder of the test's own under the system's temporary folder, removed with everything in it
// when the test ends. mkdtemp makes a name no other process holds, so test programs running at
// the same time (ctest -j, other build folders) never share or remove each other's files.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <random>
#endif

namespace tessaril::testing {

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "tessaril-test") {
    namespace fs = std::filesystem;
#ifdef _WIN32
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const fs::path candidate =
          fs::temp_directory_path() / (prefix + "-" + std::to_string(random()));
      if (fs::create_directory(candidate)) path_ = candidate;
    }
    if (path_.empty()) throw std::runtime_error("no free name for a temporary folder");
#else
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::system_error(errno, std::generic_category(), "mkdtemp '" + pattern + "'");
    path_ = pattern;
#endif
  }

  ~TempFolder() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // A test may have taken the write permission away to make a save fail: give it back on the
    // way down, or nothing inside could be removed.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    std::error_code walking;
    for (auto it = fs::recursive_directory_iterator(path_, walking);
         !walking && it != fs::recursive_directory_iterator(); it.increment(walking)) {
      if (it->is_directory(ignored) && !it->is_symlink(ignored))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
  }

  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace tessaril::testing
