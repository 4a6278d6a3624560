#pragma once
// Where the game's files are. The data folder holds what ships with the game (pictures, music,
// levels, catalogues); it is found from the program's own place, never from the current folder,
// so that an installed tree may be moved as a whole, and it is only ever read. The player's
// folder holds what the player makes (records, replays, levels of their own): for the files a
// player may make their own, the player's file of a name comes before the shipped one, and every
// write goes to the player's folder. The settings have a file of their own.
//
// Each system's rule lives in a file of its own that the build chooses (FoldersLinux.cpp,
// FoldersWindows.cpp; the browser build brings its own): nothing else asks the system where the
// files are.
#include <filesystem>
#include <functional>
#include <system_error>

namespace tessaril::formats {

// Looks up an environment variable; nullptr when it is not set. std::getenv in the programs.
using EnvironmentLookup = std::function<const char*(const char*)>;

struct Folders {
  std::filesystem::path Data;
  // Empty when the system gives the player no folder (on Linux: neither XDG_DATA_HOME nor HOME
  // is an absolute path); then nothing of the player's can be kept.
  std::filesystem::path Player;
  // The player's settings file; empty when there is nowhere to keep it.
  std::filesystem::path Settings;

  // The file of that name the programs read, for what a player may make their own (levels, the
  // records, the music, replays): the player's when it is there (through a link too), else the
  // shipped one. A name is relative to both folders; an absolute one is itself.
  std::filesystem::path Find(const std::filesystem::path& name) const;
  // Where the player's own file of that name is written: in the player's folder, or empty when
  // there is none. An absolute name is itself.
  std::filesystem::path Own(const std::filesystem::path& name) const;
  // A shipped file: pictures and catalogues come from the data folder alone.
  std::filesystem::path Shipped(const std::filesystem::path& name) const { return Data / name; }
  // The game's gettext catalogues (<lang>/LC_MESSAGES/*.mo) and the tools' Qt catalogues.
  std::filesystem::path Locale() const { return Data / "locale"; }
  std::filesystem::path Translations() const { return Data / "translations"; }
};

// Windows: a file of this name beside the programs makes the copy portable, with the player's
// files (the settings too) in the folder of the second name beside them (FoldersWindows.cpp).
inline constexpr char kPortableMarker[] = "portable";
inline constexpr char kPortablePlayerFolder[] = "player";

// One folder that is both the data folder and the player's, with no settings file: a test's
// game folder, as the game had one folder before.
Folders OneFolder(const std::filesystem::path& folder);

// The running program's folders: this system's rule for where the program's own file is, and
// this process's environment.
Folders ProgramFolders();

// This system's rule, for a program whose file is in programFolder and this environment.
Folders FoldersFor(const std::filesystem::path& programFolder, const EnvironmentLookup& getenv);

// The folder of the running program's own file, as the system tells it; empty when it cannot.
std::filesystem::path ProgramFolder();

// Why this system gave no player's folder, in English for the messages' catalogue (ErrorText.h):
// the variable or the system call the rule above depends on.
const char* NoPlayersFolderReason();

// Makes `folder` and any missing folders above it, each new one the user's alone (0700), as the
// XDG base directories ask; an existing folder is left as it is.
void MakeFolders(const std::filesystem::path& folder, std::error_code& error);

}  // namespace tessaril::formats
