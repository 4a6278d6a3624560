// Where the files are: Linux's rule for the data folder, the player's folder and the settings,
// and the running program's own place.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "formats/Folders.h"
#include "tests/support/TempFolder.h"

namespace tessaril::formats {
namespace {

namespace fs = std::filesystem;

using Environment = std::map<std::string, std::optional<std::string>>;

EnvironmentLookup LookUpIn(const Environment& environment) {
  return [&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() || !found->second ? nullptr : found->second->c_str();
  };
}

// A relative or empty variable is unset; HOME is taken the same way, so that a relative HOME
// never makes folders under the current one.
TEST(Folders, PlayersFolderAndSettingsFollowTheXdgRule) {
  const struct {
    std::optional<std::string> XdgDataHome, XdgConfigHome, Home;
    std::string Player, Settings;
  } cases[] = {
      {std::nullopt, std::nullopt, "/home/a", "/home/a/.local/share/tessaril",
       "/home/a/.config/tessaril/tessaril.conf"},
      {"/x/data", "/x/cfg", "/home/a", "/x/data/tessaril", "/x/cfg/tessaril/tessaril.conf"},
      {"", "", "/home/a", "/home/a/.local/share/tessaril",
       "/home/a/.config/tessaril/tessaril.conf"},
      {"data", "cfg", "/home/a", "/home/a/.local/share/tessaril",
       "/home/a/.config/tessaril/tessaril.conf"},
      {"/x/data", "/x/cfg", std::nullopt, "/x/data/tessaril", "/x/cfg/tessaril/tessaril.conf"},
      {std::nullopt, std::nullopt, std::nullopt, "", ""},
      {std::nullopt, std::nullopt, "relative-home", "", ""},
      {"data", "cfg", "home/a", "", ""},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    const Environment environment = {
        {"XDG_DATA_HOME", c.XdgDataHome}, {"XDG_CONFIG_HOME", c.XdgConfigHome}, {"HOME", c.Home}};
    SCOPED_TRACE("XDG_DATA_HOME=" + c.XdgDataHome.value_or("(unset)") + " XDG_CONFIG_HOME=" +
                 c.XdgConfigHome.value_or("(unset)") + " HOME=" + c.Home.value_or("(unset)"));
    const Folders folders = FoldersFor("/opt/game/games", LookUpIn(environment));
    EXPECT_EQ(folders.Player, fs::path(c.Player));
    EXPECT_EQ(folders.Settings, fs::path(c.Settings));
  }
}

// The data folder comes from the program's own place, whatever the current folder: installed,
// the prefix's share/games/tessaril beside the programs' games/; in the build tree, where no such
// folder is, the run folder itself. Either way it is apart from the player's folder.
TEST(Folders, DataFolderIsFoundFromTheProgramsPlace) {
  testing::TempFolder root;
  const fs::path prefix = root / "pre fix";
  fs::create_directories(prefix / "games");
  fs::create_directories(prefix / "share/games/tessaril/levels");
  const fs::path run = root / "build/release/run";
  fs::create_directories(run / "levels");
  const Environment environment = {{"HOME", (root / "home").string()}};
  const fs::path previous = fs::current_path();
  fs::current_path(run);  // a game started in its run folder, as make play did
  const Folders installed = FoldersFor(prefix / "games", LookUpIn(environment));
  const Folders built = FoldersFor(run, LookUpIn(environment));
  fs::current_path(previous);
  EXPECT_EQ(installed.Data, prefix / "share/games/tessaril");
  EXPECT_EQ(installed.Locale(), prefix / "share/games/tessaril/locale");
  EXPECT_EQ(installed.Translations(), prefix / "share/games/tessaril/translations");
  EXPECT_EQ(built.Data, run);
  EXPECT_EQ(built.Player, root / "home/.local/share/tessaril");
  EXPECT_EQ(installed.Player, built.Player);
  // A ~/.local install: the data and the player's files no longer share a folder.
  fs::create_directories(root / ".local/games");
  fs::create_directories(root / ".local/share/games/tessaril");
  const Folders inHome = FoldersFor(root / ".local/games", LookUpIn({{"HOME", root.Path()}}));
  EXPECT_EQ(inHome.Data, root / ".local/share/games/tessaril");
  EXPECT_EQ(inHome.Player, root / ".local/share/tessaril");
  EXPECT_NE(inHome.Data, inHome.Player);
}

TEST(Folders, TheRunningProgramIsThisTest) {
  EXPECT_EQ(ProgramFolder(), fs::read_symlink("/proc/self/exe").parent_path());
  EXPECT_TRUE(ProgramFolder().is_absolute());
}

}  // namespace
}  // namespace tessaril::formats
