// What every system's rule shares: the lookups in the two folders. The rules themselves are in
// Folders<System>.cpp.
#include "formats/Folders.h"

#include <cstdlib>

namespace tessaril::formats {

namespace fs = std::filesystem;

fs::path Folders::Find(const fs::path& name) const {
  if (name.is_absolute()) return name;
  if (!Player.empty()) {
    fs::path own = Player / name;
    std::error_code error;
    // A link that leads nowhere is no file of the player's: the shipped one plays.
    if (fs::exists(own, error)) return own;
  }
  return Data / name;
}

fs::path Folders::Own(const fs::path& name) const {
  if (name.is_absolute()) return name;
  if (Player.empty()) return {};
  return Player / name;
}

Folders OneFolder(const fs::path& folder) { return {folder, folder, {}}; }

Folders ProgramFolders() {
  return FoldersFor(ProgramFolder(), [](const char* name) { return std::getenv(name); });
}

void MakeFolders(const fs::path& folder, std::error_code& error) {
  error.clear();
  if (folder.empty()) return;
  const fs::file_status status = fs::status(folder, error);
  if (fs::is_directory(status)) return;
  // A file in the way is said as mkdir says it, not as "File exists".
  if (fs::exists(status)) {
    error = std::make_error_code(std::errc::not_a_directory);
    return;
  }
  error.clear();
  MakeFolders(folder.parent_path(), error);
  if (error) return;
  if (fs::create_directory(folder, error)) {
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
  }
}

}  // namespace tessaril::formats
