// The game with its two folders apart, as installed and as `make play` runs it: the pictures come
// from the data folder alone; a level, the records and the music of the player's own come before
// the shipped ones; what the game writes goes into the player's folder.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/Folders.h"
#include "formats/RecordsFile.h"
#include "game/actors/TMonoSprite.h"
#include "game/shell/MainForm.h"
#include "tests/game/support/FakePlatform.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/TempFolder.h"

namespace tessaril::testing {
namespace {

namespace fs = std::filesystem;

void WriteLevelFile(const fs::path& file, const std::vector<std::array<int, 3>>& records) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << records.size() << "\r\n";
  for (const auto& r : records) out << r[0] << "\r\n" << r[1] << "\r\n" << r[2] << "\r\n";
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file under `folder`, relative to it.
std::vector<std::string> FilesUnder(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (!e.is_directory()) files.push_back(fs::relative(e.path(), folder).generic_string());
  std::sort(files.begin(), files.end());
  return files;
}

struct TwoFolderGame {
  TwoFolderGame()
      : form(fake.platform, random,
             (WriteMiniAssetPack(data.Path()), formats::Folders{data.Path(), player.Path(), {}})) {
    WriteLevelFile(data / "levels/lev1.lev", {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}});
    WriteLevelFile(data / "levels/lev2.lev", {{5, 5, 2}});
  }
  // The kinds of the bricks a new game's first level holds.
  std::vector<int> FirstLevelKinds() {
    form.StartFirstLevel();
    std::vector<int> kinds;
    for (std::int32_t i = 0; i < form.Game().Sprites().SpriteCount(); ++i) {
      const auto* brick = dynamic_cast<const TMonoSprite*>(&form.Game().Sprites().SpriteAt(i));
      if (brick != nullptr && !brick->Deaded) kinds.push_back(brick->Kind);
    }
    return kinds;
  }

  TempFolder data{"tessaril-data"};
  TempFolder player{"tessaril-player"};
  FakePlatform fake;
  ScriptedRandom random;
  TMainForm form;
};

// A level the player saved under a shipped name is that level for this player; deleting it
// brings the shipped one back. The shipped files are never written.
TEST(PlayerFolder, ThePlayersLevelReplacesTheShippedOneUntilItIsDeleted) {
  TwoFolderGame g;
  const std::vector<std::string> shipped = FilesUnder(g.data.Path());
  g.form.Start();
  EXPECT_EQ(g.FirstLevelKinds(), (std::vector<int>{1, 1, 1}));
  WriteLevelFile(g.player / "levels/lev1.lev", {{7, 7, 9}});
  EXPECT_EQ(g.FirstLevelKinds(), (std::vector<int>{9}));
  fs::remove(g.player / "levels/lev1.lev");
  EXPECT_EQ(g.FirstLevelKinds(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(FilesUnder(g.data.Path()), shipped);
}

// Pictures are the game's alone: a broken picture of the same name in the player's folder is not
// read. The player's music is tried first, then the game's.
TEST(PlayerFolder, PicturesComeFromTheDataFolderAndMusicFromThePlayersFirst) {
  TwoFolderGame g;
  fs::create_directories(g.player / "fon");
  std::ofstream(g.player / "fon/1.bmp") << "not a picture";
  fs::create_directories(g.data / "music");
  std::ofstream(g.data / "music/music.wav") << "shipped";
  fs::create_directories(g.player / "music");
  std::ofstream(g.player / "music/music.mp3") << "the player's";
  g.form.Start();
  EXPECT_FALSE(g.form.Closed()) << "the loading step failed";
  EXPECT_TRUE(g.fake.messages.errors.empty());
  EXPECT_EQ(g.fake.music.opened, g.player / "music/music.mp3");
}

// The records are the player's: read from and entered into the player's folder. A table shipped
// in the data folder is where the player's starts, copied once; the shipped file stays as it is.
TEST(PlayerFolder, RecordsAreThePlayersAndAShippedTableIsWhereTheyStart) {
  TwoFolderGame g;
  const std::string shipped = "Ann\r\n900\r\nBob\r\n500\r\n\r\n0\r\n\r\n0\r\n\r\n0\r\n";
  std::ofstream(g.data / "rec.zlv", std::ios::binary) << shipped;
  g.form.Start();
  EXPECT_EQ(g.form.Game().State().RecordNames[0], "Ann");
  EXPECT_EQ(g.form.RecordsFile(), g.player / "rec.zlv");
  EXPECT_EQ(Read(g.player / "rec.zlv"), shipped);
  g.form.Game().State().Score = 700;
  g.fake.recordDialog.script = [](TForm2& form) {
    form.Edit1 = "Eve";
    form.Button1Click();
  };
  g.form.ShowRecordEntry();
  EXPECT_EQ(formats::ReadRecordsFile(g.player / "rec.zlv").Names[1], "Eve");
  EXPECT_EQ(Read(g.data / "rec.zlv"), shipped);
}

}  // namespace
}  // namespace tessaril::testing
