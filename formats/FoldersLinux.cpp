// Linux's rule. The program's own file is /proc/self/exe. Installed, the programs sit in the
// prefix's games/ and the data in its share/games/tessaril, Debian's places for a game
// (cmake/InstallLayout.cmake gives both to this file); in the build tree the data lies beside the
// programs, in the run folder. The player's folder and the settings follow the XDG base
// directories: $XDG_DATA_HOME/tessaril and $XDG_CONFIG_HOME/tessaril/tessaril.conf, by default
// under ~/.local/share and ~/.config.
#include <system_error>

#include "formats/ErrorText.h"
#include "formats/Folders.h"

#ifndef TESSARIL_PREFIX_FROM_PROGRAM
#error "the build gives the installed layout: cmake/InstallLayout.cmake"
#endif

namespace tessaril::formats {

namespace fs = std::filesystem;

namespace {

// Only an absolute path counts: a relative one would move with the current folder, and an empty
// one is unset (the XDG rule for both; HOME is taken the same way).
fs::path AbsoluteVariable(const EnvironmentLookup& getenv, const char* name) {
  const char* value = getenv(name);
  if (value == nullptr || value[0] == '\0') return {};
  fs::path path(value);
  return path.is_absolute() ? path : fs::path();
}

// $NAME, else $HOME/fallback; empty when neither is absolute.
fs::path BaseFolder(const EnvironmentLookup& getenv, const char* name, const char* fallback) {
  fs::path base = AbsoluteVariable(getenv, name);
  if (!base.empty()) return base;
  const fs::path home = AbsoluteVariable(getenv, "HOME");
  return home.empty() ? fs::path() : home / fallback;
}

}  // namespace

Folders FoldersFor(const fs::path& programFolder, const EnvironmentLookup& getenv) {
  Folders folders;
  folders.Data = programFolder;
  if (!programFolder.empty()) {
    const fs::path installed =
        (programFolder / TESSARIL_PREFIX_FROM_PROGRAM / TESSARIL_DATA_IN_PREFIX).lexically_normal();
    std::error_code error;
    if (fs::is_directory(installed, error)) folders.Data = installed;
  }
  const fs::path data = BaseFolder(getenv, "XDG_DATA_HOME", ".local/share");
  if (!data.empty()) folders.Player = data / "tessaril";
  const fs::path config = BaseFolder(getenv, "XDG_CONFIG_HOME", ".config");
  if (!config.empty()) folders.Settings = config / "tessaril" / "tessaril.conf";
  return folders;
}

const char* NoPlayersFolderReason() { return M_("HOME is not set or not an absolute path"); }

fs::path ProgramFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : program.parent_path();
}

}  // namespace tessaril::formats
