// The replay file: what is written reads back the same, and a damaged file is refused with the
// reason, never read as some other game.
#include <gtest/gtest.h>

#include <string>

#include "formats/AtomicFile.h"
#include "formats/ReplayFile.h"
#include "tests/support/TempFolder.h"

namespace tessaril::formats {
namespace {

ReplayItem Item(ReplayItemKind kind, std::int64_t value = 0) {
  ReplayItem item;
  item.Kind = kind;
  item.Value = value;
  return item;
}

// A small replay with one of every kind of item and every event field.
Replay Sample() {
  Replay r;
  r.RandomSeed = 0xFFFFFFFFFFFFFFF0ULL;
  r.RandomCalls = {50, 4, -1, 0, 2147483647};
  r.PaddleX = 371.5;
  r.ControllerX = -0.0;
  r.DebugOverlay = true;
  r.PauseOnFocusLoss = true;
  r.RecordsAtStart = "Empty\r\n0\r\n";
  r.Levels = {{"levels/lev1.lev", false, std::string("\0\x01\xff", 3)},
              {"levels/lev2.lev", true, ""}};
  ReplayItem click = Item(ReplayItemKind::Event);
  click.EventType = 1;
  click.X = 400;
  click.Y = -3;
  r.Items.push_back(click);
  ReplayItem key = Item(ReplayItemKind::Event);
  key.EventType = 2;
  key.Key = 13;
  key.Flag = true;
  key.Text = "ы";
  key.Stick = -0.25;
  key.Button = 4;
  r.Items.push_back(key);
  r.Items.push_back(Item(ReplayItemKind::NoEvent));
  r.Items.push_back(Item(ReplayItemKind::Milliseconds, 1'000'000'000'000));
  r.Items.push_back(Item(ReplayItemKind::Milliseconds, 999));  // the clock may step back
  r.Items.push_back(Item(ReplayItemKind::Counter, INT64_MIN));
  r.Items.push_back(Item(ReplayItemKind::Counter, INT64_MAX));
  r.Items.push_back(Item(ReplayItemKind::Frame, 16));
  ReplayItem checkpoint = Item(ReplayItemKind::Checkpoint, 60);
  checkpoint.Hash = 0xDEADBEEFCAFEF00DULL;
  r.Items.push_back(checkpoint);
  ReplayItem dialog = Item(ReplayItemKind::Dialog);
  dialog.Flag = true;
  dialog.Text = "Вася";
  r.Items.push_back(dialog);
  r.FinalScore = 1234;
  r.FinalLives = 0;
  r.FinalLevel = 100;
  r.Frames = 5400;
  r.RecordsAtEnd = "Вася\r\n1234\r\n";
  return r;
}

TEST(ReplayFile, ReadsBackWhatWasWritten) {
  const Replay replay = Sample();
  const std::string bytes = WriteReplay(replay);
  EXPECT_EQ(bytes.substr(0, 8), std::string("TSRPLAY\x1a", 8));
  EXPECT_EQ(ReadReplay(bytes), replay);
  EXPECT_EQ(WriteReplay(ReadReplay(bytes)), bytes);
  EXPECT_EQ(ReadReplay(WriteReplay(Replay{})), Replay{});
}

TEST(ReplayFile, Crc32IsZlibs) {
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(""), 0u);
}

// Every way a file can be wrong is refused, with a reason a player can act on.
TEST(ReplayFile, RefusesDamagedFiles) {
  const std::string good = WriteReplay(Sample());
  // No version 0 was ever written, and a newer game's version cannot be read by this one.
  std::string versionZero = good;
  versionZero[8] = 0;
  std::string newerVersion = good;
  newerVersion[8] = static_cast<char>(kReplayVersion + 1);
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x10;
  std::string badCrc = good;
  badCrc.back() ^= 1;
  // Content that checks out but is no replay: a valid checksum over garbage.
  const std::string noise = std::string(10, '\xff') + "\x01";
  std::string garbage = good.substr(0, 9) + noise;
  const std::uint32_t crc = Crc32(noise);
  for (int i = 0; i < 4; ++i) garbage.push_back(static_cast<char>(crc >> (8 * i)));
  const struct {
    const char* name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"empty", "", "not a replay file"},
      {"cut in the magic", good.substr(0, 5), "truncated"},
      {"magic only", good.substr(0, 8), "truncated"},
      {"cut in the header", good.substr(0, 11), "truncated"},
      {"cut in the middle", good.substr(0, good.size() / 2), "checksum mismatch (truncated)"},
      {"last byte gone", good.substr(0, good.size() - 1), "checksum mismatch"},
      {"version 0", versionZero, "format version 0, this game reads versions 1 to 4"},
      {"a newer version", newerVersion, "format version 5, this game reads versions 1 to 4"},
      {"a bit flipped", flipped, "checksum mismatch"},
      {"bad checksum", badCrc, "checksum mismatch"},
      {"a level file", "\x01\x03lev1", "not a replay file"},
      {"garbage with a good checksum", garbage, "a number too large"},
      {"trailing bytes", good + "x", "checksum mismatch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ReadReplay(c.bytes);
      ADD_FAILURE() << "read";
    } catch (const ReplayReadError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, c.reason.size()), c.reason);
    }
  }
}

TEST(ReplayFile, FileErrorsNameTheFile) {
  testing::TempFolder folder;
  const auto file = folder.Path() / "cut.rpl";
  WriteFileAtomically(file, WriteReplay(Sample()).substr(0, 30));
  try {
    ReadReplayFile(file);
    FAIL() << "read";
  } catch (const ReplayReadError& e) {
    EXPECT_EQ(std::string(e.what()), "'" + file.string() + "': checksum mismatch (truncated)");
  }
  try {
    ReadReplayFile(folder.Path() / "none");
    FAIL() << "read";
  } catch (const ReplayReadError& e) {
    EXPECT_EQ(std::string(e.what()),
              "'" + (folder.Path() / "none").string() + "': No such file or directory");
  }
  WriteFileAtomically(file, WriteReplay(Sample()));
  EXPECT_EQ(ReadReplayFile(file), Sample());
}

}  // namespace
}  // namespace tessaril::formats
