// The record entry: the name field, the OK step and the records file it writes.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <optional>

#include "formats/Cp1251.h"
#include "formats/RecordsFile.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PermissionsBind.h"

namespace tessaril::testing {
namespace {

namespace fs = std::filesystem;

// The scores stand 100 apart in falling order, so a test can pick one that ties (300), falls
// between two (450), just passes the last (101) or misses the table (99).
const char* const kTable = "Ann\r\n500\r\nBob\r\n400\r\nCid\r\n300\r\nDan\r\n200\r\nEve\r\n100\r\n";

// Rows go in by position, so they are listed in table order. The index is not checked: pass no
// more rows than the table has places.
formats::RecordsTable Table(std::initializer_list<std::pair<const char*, int>> rows) {
  formats::RecordsTable t;
  int i = 0;
  for (const auto& [name, score] : rows) {
    t.Names[i] = name;
    t.Scores[i++] = score;
  }
  return t;
}

TEST(RecordEntry, NameFieldAcceptsWhatTheFileCanHold) {
  TestGame g;
  TForm2& f = g.form.Game().Form2();
  EXPECT_EQ(f.Edit1, "PLAYER");
  f.Edit1.clear();
  // Each string is one typed character of one to four UTF-8 bytes. The control characters, the
  // Chinese character and the emoji are dropped, while the euro sign stays because Windows-1251
  // has it.
  for (const char* ch : {"И", "г", "о", "р", "\x07", "\t", "€", "漢", "😀", "-", "7"})
    f.Edit1KeyPress(ch);
  EXPECT_EQ(f.Edit1, "Игор€-7");
  f.Edit1KeyDown(TForm2::kBackspace);
  f.Edit1KeyDown(TForm2::kBackspace);
  EXPECT_EQ(f.Edit1, "Игор€");
  // The field holds 5 characters here, so only 10 of these 20 fit. The limit counts characters,
  // not bytes: the 15 take 31 bytes in UTF-8.
  for (int i = 0; i < 20; ++i) f.Edit1KeyPress("ж");
  EXPECT_EQ(formats::Utf8Length(f.Edit1), 15u);
}

TEST(RecordEntry, OkPlacesTheResultTiesGoingAbove) {
  struct Case {
    int score;
    formats::RecordsTable expected;
  };
  // Every case pushes Eve's 100 off the end. 300 ties with Cid and goes above him, 900 takes the
  // top, and 101 just gets the last place.
  const std::vector<Case> cases = {
      {300, Table({{"Ann", 500}, {"Bob", 400}, {"Ина", 300}, {"Cid", 300}, {"Dan", 200}})},
      {900, Table({{"Ина", 900}, {"Ann", 500}, {"Bob", 400}, {"Cid", 300}, {"Dan", 200}})},
      {101, Table({{"Ann", 500}, {"Bob", 400}, {"Cid", 300}, {"Dan", 200}, {"Ина", 101}})},
  };
  for (const Case& c : cases) {
    TestGame g;
    g.WriteRecords(kTable);
    g.S().Score = c.score;
    // The script runs inside ShowRecordEntry, while the dialog is open. Key 13 is Enter, which has
    // to do the same as the OK button.
    g.fake.recordDialog.script = [](TForm2& f) {
      f.Edit1 = "Ина";
      f.Edit1KeyDown(13);
    };
    g.form.ShowRecordEntry();
    const auto bytes = g.ReadFile("rec.zlv");
    EXPECT_EQ(formats::ReadRecords(bytes), c.expected) << c.score;
    EXPECT_EQ(bytes.find("Ина"), std::string::npos) << "names are stored in Windows-1251";
    // One byte for each of the three letters, where UTF-8 would take two.
    EXPECT_NE(bytes.find("\xC8\xED\xE0"), std::string::npos);
    EXPECT_EQ(g.S().Score, -1000);
    // The main form is active again: timer on, new table shown on the menu.
    EXPECT_TRUE(g.form.Game().DXTimer().Enabled());
    EXPECT_EQ(g.S().RecordNames, c.expected.Names);
  }
}

TEST(RecordEntry, NoRecordsFileGivesANewTableWithTheResultFirst) {
  TestGame g;
  g.S().Score = 42;
  g.form.ShowRecordEntry();
  // With no script set the fake dialog still confirms, under the field's starting name. Places not
  // taken are written as an empty name and 0.
  EXPECT_EQ(g.ReadFile("rec.zlv"), "PLAYER\r\n42\r\n\r\n0\r\n\r\n0\r\n\r\n0\r\n\r\n0\r\n");
}

TEST(RecordEntry, MusicStopsForTheDialogAndComesBackAfterOk) {
  TestGame g(false);
  fs::create_directories(g.folder.Path() / "music");
  std::ofstream(g.folder.Path() / "music" / "music.wav") << "x";
  // Started by hand, after the track is in the folder, so that the game has music to play.
  g.form.Start();
  g.S().Score = 5;
  // Starts as true so that the check below fails if the script never runs.
  bool musicOnDuringDialog = true;
  g.fake.recordDialog.script = [&](TForm2& f) {
    musicOnDuringDialog = g.fake.music.playing;
    EXPECT_FALSE(g.form.Game().DXTimer().Enabled());
    EXPECT_EQ(f.Label2, "5");
    f.Button1Click();
  };
  g.form.ShowRecordEntry();
  EXPECT_FALSE(musicOnDuringDialog);
  EXPECT_TRUE(g.fake.music.playing);
  EXPECT_TRUE(g.S().MusicOn);
}

TEST(RecordEntry, AFailedWriteKeepsEverythingSoOkCanBeTriedAgain) {
  TestGame g;
  // A folder where the file should be: the new table cannot replace it.
  fs::create_directories(g.folder.Path() / "rec.zlv" / "blocker");
  g.S().Score = 50;
  int attempts = 0;
  g.fake.recordDialog.script = [&](TForm2& f) {
    f.Button1Click();
    ++attempts;
    EXPECT_TRUE(f.Visible);
    EXPECT_EQ(g.S().Score, 50);
    // The next line reads errors[0], so a wrong count has to end the script here.
    ASSERT_EQ(g.fake.messages.errors.size(), 1u);
    EXPECT_NE(g.fake.messages.errors[0].find("rec.zlv"), std::string::npos);
    fs::remove_all(g.folder.Path() / "rec.zlv");
    f.Button1Click();  // and again, now that it can be written
  };
  g.form.ShowRecordEntry();
  // The dialog ran once: the second OK was pressed in the same dialog, not in a new one.
  EXPECT_EQ(attempts, 1);
  EXPECT_FALSE(g.form.Game().Form2().Visible);
  EXPECT_EQ(g.S().Score, -1000);
  EXPECT_EQ(formats::ReadRecords(g.ReadFile("rec.zlv")).Scores[0], 50);
}

// A save that fails on a full disk or in a folder without write permission keeps the table on
// disk and leaves no temporary file; OK saves once the fault is gone.
TEST(RecordEntry, AFullDiskOrAReadOnlyFolderKeepsTheOldTable) {
  TESSARIL_NEEDS(FileSizeLimit);
  TESSARIL_NEEDS(PermissionsBind);
  for (const bool fullDisk : {true, false}) {
    SCOPED_TRACE(fullDisk ? "full disk" : "read-only folder");
    TestGame g;
    g.WriteRecords(kTable);
    const fs::path folder = g.folder.Path();
    g.S().Score = 450;
    int attempts = 0;
    g.fake.recordDialog.script = [&](TForm2& f) {
      {
        // Only one of the two faults is set up, and it lasts until the inner block closes. The
        // checks and the second OK need it gone by then.
        std::optional<FileSizeLimit> limit;
        std::optional<PermissionsBind> bind;
        if (fullDisk) {
          limit.emplace(0);
        } else {
          // Without the write permission no file can be created or renamed in the folder, though
          // the old table can still be read.
          fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
          bind.emplace();
        }
        f.Button1Click();
      }
      // Needed before the second OK, which could not save into a read-only folder.
      fs::permissions(folder, fs::perms::owner_all);
      ++attempts;
      EXPECT_TRUE(f.Visible);
      EXPECT_EQ(g.ReadFile("rec.zlv"), kTable);
      for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
      ASSERT_EQ(g.fake.messages.errors.size(), 1u);
      EXPECT_NE(g.fake.messages.errors[0].find("rec.zlv"), std::string::npos);
      f.Button1Click();
    };
    g.form.ShowRecordEntry();
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(g.form.Game().Form2().Visible);
    const formats::RecordsTable now = formats::ReadRecords(g.ReadFile("rec.zlv"));
    // 450 goes in between 500 and 400, and the old last score of 100 drops out.
    EXPECT_EQ(now.Scores, (std::array<std::int32_t, 5>{500, 450, 400, 300, 200}));
  }
}

TEST(RecordEntry, AResultThatNoLongerQualifiesLeavesTheFileAlone) {
  TestGame g;
  g.WriteRecords(kTable);
  g.S().Score = 99;  // beats none of the five in the file
  g.form.ShowRecordEntry();
  EXPECT_EQ(g.ReadFile("rec.zlv"), kTable);
  // The result counts as dealt with although nothing was written: the score is reset and the
  // dialog closes as after a save.
  EXPECT_EQ(g.S().Score, -1000);
  EXPECT_FALSE(g.form.Game().Form2().Visible);
}

TEST(RecordEntry, TheNameFieldKeepsTheLastNameTyped) {
  TestGame g;
  g.S().Score = 10;
  g.fake.recordDialog.script = [](TForm2& f) {
    f.Edit1 = "Zoe";
    f.Button1Click();
  };
  g.form.ShowRecordEntry();
  // The second dialog is confirmed without typing, so its name can come only from what the field
  // still holds.
  g.fake.recordDialog.script = nullptr;
  g.S().Score = 20;
  g.form.ShowRecordEntry();
  // 20 beats the earlier 10, so the first place is the second entry's.
  EXPECT_EQ(formats::ReadRecords(g.ReadFile("rec.zlv")).Names[0], "Zoe");
}

}  // namespace
}  // namespace tessaril::testing
