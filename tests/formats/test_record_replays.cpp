// The records and their replays: which replay belongs to which record, how the replays follow
// their records as the table changes, and the lock that lets one writer in at a time.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/AtomicFile.h"
#include "formats/RecordReplays.h"
#include "formats/RecordsLock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowsSkips.h"

namespace tessaril::formats {
namespace {

namespace fs = std::filesystem;

// A replay of a game that entered (name, score), of the given format version.
Replay GameThatEntered(const std::string& name, std::int32_t score,
                       std::uint8_t version = kReplayVersion) {
  Replay replay;
  replay.Version = version;
  ReplayItem dialog;
  dialog.Kind = ReplayItemKind::Dialog;
  dialog.Flag = true;
  dialog.Text = name;
  dialog.Value = version >= kRecordsReadReplayVersion ? score : 0;
  replay.Items.push_back(dialog);
  replay.FinalScore = score;
  return replay;
}

// Who each place's replay file says it is: "name score", "-" for none, "?" for another file.
std::vector<std::string> ReplayPlaces(const fs::path& folder) {
  std::vector<std::string> places;
  for (int place = 0; place < kPlaces; ++place) {
    const fs::path file = RecordReplayFile(folder, place);
    if (!fs::exists(file)) {
      places.push_back("-");
      continue;
    }
    const std::optional<EnteredRecord> r = RecordOfReplay(ReadReplayFile(file));
    places.push_back(r ? r->Name + " " + std::to_string(r->Score) : "?");
  }
  return places;
}

std::vector<std::string> TablePlaces(const fs::path& records) {
  const RecordsTable table = ReadRecordsFile(records);
  std::vector<std::string> places;
  for (int p = 0; p < kPlaces; ++p)
    places.push_back(table.Names[p] + " " + std::to_string(table.Scores[p]));
  return places;
}

// A player's folder of today's version: two records, and the replays rec1 and rec2 that the
// game put beside them, which must stay there.
TEST(RecordReplays, TheReplaysOfVersionTwoPointOneStayBesideTheirRecords) {
  const fs::path kept = fs::path(TESSARIL_TEST_DATA_DIR) / "kept-replays" / "2.1";
  const RecordsTable table = ReadRecordsFile(kept / "rec.zlv");
  const auto beside = ReplaysOfRecords(kept, table);
  EXPECT_EQ(beside[0], RecordReplayFile(kept, 0));
  EXPECT_EQ(beside[1], RecordReplayFile(kept, 1));
  for (int p = 2; p < kPlaces; ++p) EXPECT_FALSE(beside[p].has_value()) << p;
  EXPECT_EQ(ReadReplayFile(RecordReplayFile(kept, 0)).Version, 1);
  EXPECT_EQ(RecordOfReplay(ReadReplayFile(RecordReplayFile(kept, 0))),
            (EnteredRecord{table.Names[0], table.Scores[0]}));
  // The last game is nobody's record here.
  EXPECT_NE(RecordOfReplay(ReadReplayFile(LastReplayFile(kept))),
            (EnteredRecord{table.Names[1], table.Scores[1]}));
}

// Entering moves the replays below the new record down with their records, the last one goes
// with its record, and the new game's replay takes its place once kept. Among records of one
// name and score the newest is highest, its replay too.
TEST(RecordReplays, ReplaysMoveWithTheirRecordsAndTiesKeepTheirOrder) {
  testing::TempFolder folder;
  const fs::path records = folder / "rec.zlv";
  RecordsTable table;
  table.Names = {"Ann", "Bob", "Ann", "Dan", "Eve"};
  table.Scores = {90, 70, 50, 30, 10};
  WriteFileAtomically(records, WriteRecords(table));
  fs::create_directories(folder / "replays");
  for (int p = 0; p < kPlaces; ++p)
    WriteFileAtomically(RecordReplayFile(folder.Path(), p),
                        WriteReplay(GameThatEntered(table.Names[p], table.Scores[p], 1 + p % 2)));
  const struct {
    std::string name;
    std::int32_t score;
    int place;
    std::vector<std::string> entered, kept;
  } steps[] = {
      {"Ann",
       50,
       2,
       {"Ann 90", "Bob 70", "-", "Ann 50", "Dan 30"},
       {"Ann 90", "Bob 70", "Ann 50", "Ann 50", "Dan 30"}},
      {"Zed",
       5,
       -1,
       {"Ann 90", "Bob 70", "Ann 50", "Ann 50", "Dan 30"},
       {"Ann 90", "Bob 70", "Ann 50", "Ann 50", "Dan 30"}},
      {"Kim",
       100,
       0,
       {"-", "Ann 90", "Bob 70", "Ann 50", "Ann 50"},
       {"Kim 100", "Ann 90", "Bob 70", "Ann 50", "Ann 50"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    const RecordEntry entry = EnterRecord(records, step.name, step.score);
    EXPECT_EQ(entry.Place, step.place);
    EXPECT_EQ(ReadRecords(entry.Bytes), ReadRecordsFile(records));
    EXPECT_EQ(ReplayPlaces(folder.Path()), step.entered);
    const std::string bytes = WriteReplay(GameThatEntered(step.name, step.score));
    KeepRecordReplay(records, GameThatEntered(step.name, step.score), bytes);
    EXPECT_EQ(ReplayPlaces(folder.Path()), step.kept);
    EXPECT_EQ(TablePlaces(records), step.kept);
  }
  // The new Ann 50 is the one above; the older one kept its order below it.
  EXPECT_EQ(ReadReplayFile(RecordReplayFile(folder.Path(), 3)).Version, kReplayVersion);
  EXPECT_EQ(ReadReplayFile(RecordReplayFile(folder.Path(), 4)).Version, 1);

  ClearRecords(records);
  EXPECT_EQ(ReadRecordsFile(records), EmptyRecordsTable());
  EXPECT_EQ(ReplayPlaces(folder.Path()), std::vector<std::string>(kPlaces, "-"));
  EXPECT_TRUE(fs::exists(folder / "replays"));
}

// A records file kept elsewhere through a link (a synced folder) is entered through it: the
// link stays, the lock and the replays stay in the game's folder beside the link.
TEST(RecordReplays, ARecordIsEnteredThroughALinkedRecordsFile) {
  TESSARIL_NEEDS(SymbolicLinks);
  testing::TempFolder folder;
  fs::create_directories(folder / "synced");
  fs::create_directories(folder / "game");
  WriteFileAtomically(folder / "synced" / "rec.zlv", WriteRecords(EmptyRecordsTable()));
  const fs::path records = folder / "game" / "rec.zlv";
  fs::create_symlink("../synced/rec.zlv", records);
  EXPECT_EQ(EnterRecord(records, "Ann", 10).Place, 0);
  EXPECT_TRUE(fs::is_symlink(records));
  EXPECT_EQ(ReadRecordsFile(folder / "synced" / "rec.zlv").Names[0], "Ann");
  EXPECT_TRUE(fs::exists(folder / "game" / kRecordsLockName));
  EXPECT_FALSE(fs::exists(folder / "synced" / kRecordsLockName));
}

// Another program holding the records, stopped with them (a debugger, Ctrl+Z), costs a
// message after the wait, not a hang; and the lock goes with that program when it dies.
#ifndef _WIN32
TEST(RecordsLock, AHolderThatStoppedEndsInAMessageAndItsDeathLetsGo) {
  testing::TempFolder folder;
  const fs::path records = folder / "rec.zlv";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    RecordsLock lock(records);
    const char held = 'h';
    if (::write(ready[1], &held, 1) != 1) ::_exit(1);
    ::raise(SIGSTOP);
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, WUNTRACED), holder);
  ASSERT_TRUE(WIFSTOPPED(status));
  try {
    RecordsLock lock(records, std::chrono::milliseconds(300));
    ADD_FAILURE() << "the lock was taken while another program held it";
  } catch (const FileWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot write '" + records.string() +
                                         "': another program has held the records for 1 s; it "
                                         "may have stopped");
  }
  ::kill(holder, SIGKILL);
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  EXPECT_NO_THROW(RecordsLock(records, std::chrono::milliseconds(0)));
  ::close(ready[0]);
  ::close(ready[1]);
}
#else
TEST(RecordsLock, AHolderThatStoppedEndsInAMessageAndItsDeathLetsGo) {
  GTEST_SKIP() << testing::kNoFork;
}
#endif

}  // namespace
}  // namespace tessaril::formats
