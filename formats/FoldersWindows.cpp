// Windows' rule. The data folder is the program's own folder: the installer puts the programs and
// the game's files together, and the portable copy is one folder as well. The player's folder
// is %APPDATA%\Tessaril, from the system's known-folder call (the roaming application data,
// which follows the player between machines of a domain), with the settings in it as
// tessaril.conf; Windows has no separate place for configuration.
//
// Portable: a file named `portable` beside the programs (the portable zip ships one) keeps the
// player's files in the `player` folder beside them instead, the settings too, so that the whole
// game travels in one folder and leaves nothing on the machine. Where that folder cannot be made
// (a read-only medium), the game says so at its start, as it does wherever it has no player's
// folder, rather than keep the player's files somewhere the player did not choose.
#include <shlobj.h>
#include <windows.h>

#include <system_error>

#include "formats/ErrorText.h"
#include "formats/Folders.h"

namespace tessaril::formats {

namespace fs = std::filesystem;

namespace {

// The current user's roaming application data, %APPDATA%; empty when the system has none.
fs::path RoamingAppData() {
  PWSTR folder = nullptr;
  fs::path path;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK)
    path = folder;
  CoTaskMemFree(folder);
  return path;
}

}  // namespace

Folders FoldersFor(const fs::path& programFolder, const EnvironmentLookup&) {
  Folders folders;
  folders.Data = programFolder;
  std::error_code error;
  if (!programFolder.empty() && fs::is_regular_file(programFolder / kPortableMarker, error)) {
    folders.Player = programFolder / kPortablePlayerFolder;
  } else if (const fs::path appData = RoamingAppData(); !appData.empty()) {
    folders.Player = appData / "Tessaril";
  }
  if (!folders.Player.empty()) folders.Settings = folders.Player / "tessaril.conf";
  return folders;
}

const char* NoPlayersFolderReason() {
  return M_("Windows gives this user no folder for the programs' data");
}

fs::path ProgramFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return fs::path(name).parent_path();
    }
    name.resize(name.size() * 2);  // a long path: try again with room for it
  }
}

}  // namespace tessaril::formats
