// The browser's rule. The page preloads the data folder into the program's file system at
// /tessaril, and mounts the player's folder at /player on the browser's storage (IndexedDB,
// web/shell.js) before the game starts: records, replays and the settings file all live there,
// so that one folder is kept across reloads. There is no environment to ask.
#include "formats/Folders.h"

namespace tessaril::formats {

namespace fs = std::filesystem;

Folders FoldersFor(const fs::path& programFolder, const EnvironmentLookup&) {
  Folders folders;
  folders.Data = programFolder;
  folders.Player = "/player";
  folders.Settings = "/player/tessaril.conf";
  return folders;
}

fs::path ProgramFolder() { return "/tessaril"; }

// The page always mounts the player's folder, so there is nothing to miss.
const char* NoPlayersFolderReason() { return ""; }

}  // namespace tessaril::formats
