#include "formats/OldLinks.h"

#include <system_error>
#include <vector>

namespace tessaril::formats {

namespace fs = std::filesystem;

namespace {

// The path's parts, without the empty last one of a path that ends in a slash.
std::vector<fs::path> Parts(const fs::path& path) {
  std::vector<fs::path> parts(path.begin(), path.end());
  if (!parts.empty() && parts.back().empty()) parts.pop_back();
  return parts;
}

// Whether `path` is `folder` or lies below it, by their names alone.
bool Within(const std::vector<fs::path>& path, const fs::path& folder) {
  if (folder.empty()) return false;
  const std::vector<fs::path> parts = Parts(folder.lexically_normal());
  if (parts.size() > path.size()) return false;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i] != path[i]) return false;
  return true;
}

// An installed data folder of this game or an older version: .../share/tessaril or
// .../share/games/tessaril, anywhere in the path.
bool WithinInstalledData(const std::vector<fs::path>& path) {
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    if (path[i] != "share") continue;
    if (path[i + 1] == "tessaril") return true;
    if (i + 2 < path.size() && path[i + 1] == "games" && path[i + 2] == "tessaril") return true;
  }
  return false;
}

void RemoveOldLinksIn(const fs::path& folder, const Folders& folders) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (!it->is_symlink(ignored)) continue;
    const fs::path target = fs::read_symlink(it->path(), ignored);
    if (ignored) continue;
    if (LeadsIntoGameData(folder, target, folders)) fs::remove(it->path(), ignored);
  }
}

}  // namespace

bool LeadsIntoGameData(const fs::path& folder, const fs::path& target, const Folders& folders) {
  if (target.empty()) return false;
  // The target as the system would follow it from the link's folder, by its name alone: it may
  // be gone, and where a link in between leads does not matter.
  const std::vector<fs::path> path =
      Parts((target.is_absolute() ? target : folder / target).lexically_normal());
  if (Within(path, folders.Player)) return false;
  return Within(path, folders.Data) || WithinInstalledData(path);
}

void RemoveOldLinks(const Folders& folders) {
  if (folders.Player.empty()) return;
  RemoveOldLinksIn(folders.Player, folders);
  std::error_code error;
  // The levels folder was the player's own, with a link for each shipped level in it.
  if (fs::is_directory(folders.Player / "levels", error))
    RemoveOldLinksIn(folders.Player / "levels", folders);
}

}  // namespace tessaril::formats
