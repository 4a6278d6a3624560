// Where the files are: the lookups in the two folders, and the tidying of the links older
// versions left, on real folders and real links. Each system's own rule is tested in
// test_folders_<system>.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "formats/Folders.h"
#include "formats/OldLinks.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowsSkips.h"

namespace tessaril::formats {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file, const std::string& text = "x") {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// What a player may make their own is looked for in the player's folder first; a link there
// counts when it leads to a file, and one that leads nowhere gives way to the shipped file.
TEST(Folders, ThePlayersFileComesBeforeTheShippedOne) {
  TESSARIL_NEEDS(SymbolicLinks);
  testing::TempFolder root;
  const Folders folders{root / "data", root / "player", root / "player.conf"};
  Touch(root / "data/levels/lev1.lev");
  Touch(root / "data/levels/lev2.lev");
  Touch(root / "data/levels/lev3.lev");
  Touch(root / "player/levels/lev1.lev");
  Touch(root / "elsewhere/mine.lev");
  fs::create_symlink(root / "elsewhere/mine.lev", root / "player/levels/lev2.lev");
  fs::create_symlink(root / "elsewhere/gone.lev", root / "player/levels/lev3.lev");
  EXPECT_EQ(folders.Find("levels/lev1.lev"), root / "player/levels/lev1.lev");
  EXPECT_EQ(folders.Find("levels/lev2.lev"), root / "player/levels/lev2.lev");
  EXPECT_EQ(folders.Find("levels/lev3.lev"), root / "data/levels/lev3.lev");
  EXPECT_EQ(folders.Find("levels/lev4.lev"), root / "data/levels/lev4.lev");
  EXPECT_EQ(folders.Find(root / "elsewhere/mine.lev"), root / "elsewhere/mine.lev");
  fs::remove(root / "player/levels/lev1.lev");
  EXPECT_EQ(folders.Find("levels/lev1.lev"), root / "data/levels/lev1.lev");
  // Writes go to the player's folder only.
  EXPECT_EQ(folders.Own("levels/lev1.lev"), root / "player/levels/lev1.lev");
  EXPECT_EQ(folders.Own(root / "elsewhere/x.lev"), root / "elsewhere/x.lev");
  EXPECT_EQ(folders.Shipped("fon/1.bmp"), root / "data/fon/1.bmp");
  // Without a player's folder the shipped files are read and nothing can be written.
  const Folders noPlayer{root / "data", {}, {}};
  EXPECT_EQ(noPlayer.Find("levels/lev1.lev"), root / "data/levels/lev1.lev");
  EXPECT_EQ(noPlayer.Own("rec.zlv"), fs::path());
}

TEST(Folders, MakeFoldersMakesThemTheUsersAlone) {
  testing::TempFolder root;
  std::error_code error;
  MakeFolders(root / "a/b/c", error);
  EXPECT_FALSE(error) << error.message();
  for (const char* folder : {"a", "a/b", "a/b/c"})
    if (testing::kFolderModes) {
      EXPECT_EQ(fs::status(root / folder).permissions(), fs::perms::owner_all) << folder;
    }
  MakeFolders(root / "a/b/c", error);  // already there
  EXPECT_FALSE(error) << error.message();
  Touch(root / "file");
  MakeFolders(root / "file/d", error);
  EXPECT_EQ(error, std::make_error_code(std::errc::not_a_directory));
}

// A player's folder as older versions left it: links to every part of the installed pack and to
// each shipped level, some dangling since the package went; the player's own files, folders and
// links beside them.
TEST(Folders, OldLinksIntoTheGamesDataGoAndThePlayersOwnStay) {
  TESSARIL_NEEDS(SymbolicLinks);
  testing::TempFolder root;
  const fs::path player = root / "home/.local/share/tessaril";
  const fs::path data = root / "usr/share/games/tessaril";
  const fs::path old = root / "usr/share/tessaril";
  const Folders folders{data, player, {}};
  Touch(old / "fon/1.bmp");
  Touch(old / "levels/lev1.lev");
  Touch(root / "synced/rec.zlv");
  Touch(root / "mine/lev9.lev");
  Touch(player / "levels/lev5.lev", "the player's own level");
  Touch(player / "rec.zlv");
  fs::create_directories(player / "replays");
  const std::map<std::string, fs::path> gone = {
      {"fon", old / "fon"},                                             // the old layout's folders
      {"music", old / "music"},                                         // a part that is gone
      {"translations", "../../../../usr/share/tessaril/translations"},  // relative
      {"levels/lev1.lev", old / "levels/lev1.lev"},
      {"levels/lev2.lev", old / "levels/lev2.lev"},         // dangling since the removal
      {"levels/lev3.lev", data / "levels/lev3.lev"},        // today's layout
      {"kirp", root / "other prefix/share/tessaril/kirp"},  // a moved install
  };
  const std::map<std::string, fs::path> kept = {
      {"rec.zlv.link", root / "synced/rec.zlv"},       {"levels/lev9.lev", root / "mine/lev9.lev"},
      {"levels/lev8.lev", root / "mine/gone.lev"},      // the player's, though dangling
      {"levels/lev7.lev", player / "levels/lev5.lev"},  // within the player's own folder
      {"shared", root / "share/tessarils/x"},
  };
  for (const auto& [name, target] : gone) fs::create_symlink(target, player / name);
  for (const auto& [name, target] : kept) fs::create_symlink(target, player / name);

  RemoveOldLinks(folders);

  for (const auto& [name, target] : gone)
    EXPECT_FALSE(fs::exists(fs::symlink_status(player / name))) << name;
  for (const auto& [name, target] : kept) {
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(player / name))) << name;
    EXPECT_EQ(fs::read_symlink(player / name), target) << name;
  }
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(player / "levels/lev5.lev")));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(player / "rec.zlv")));
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(player / "replays")));
  // What the links led to is left as it was.
  EXPECT_TRUE(fs::is_regular_file(old / "levels/lev1.lev"));
  EXPECT_TRUE(fs::is_regular_file(old / "fon/1.bmp"));
}

// A folder the player has not got yet, or none at all, is no error.
TEST(Folders, TidyingWithoutAPlayersFolderDoesNothing) {
  testing::TempFolder root;
  RemoveOldLinks({root / "data", root / "none", {}});
  RemoveOldLinks({root / "data", {}, {}});
  EXPECT_FALSE(fs::exists(root / "none"));
}

}  // namespace
}  // namespace tessaril::formats
