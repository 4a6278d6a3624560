// The replay file: what is written reads back the same, and a damaged file is refused with the
// reason, never read as some other game.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <fstream>
#include <string>
#include <utility>

#include "formats/AtomicFile.h"
#include "formats/ReplayFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowsSkips.h"

#if defined(__SANITIZE_ADDRESS__)
#define TESSARIL_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSARIL_ADDRESS_SANITIZER
#endif
#endif

namespace tessaril::formats {
namespace {

// Fields that a kind does not use stay at their defaults; the caller fills in the others.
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
  r.MenuTick = -999'999;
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
  // Writing again must give the same bytes, which also catches differences that the comparison of
  // replays does not see.
  EXPECT_EQ(WriteReplay(ReadReplay(bytes)), bytes);
  EXPECT_EQ(ReadReplay(WriteReplay(Replay{})), Replay{});
}

TEST(ReplayFile, Crc32IsZlibs) {
  // The standard check value of this CRC.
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
  const std::string reads = ", this game reads versions 1 to " + std::to_string(kReplayVersion);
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
      {"version 0", versionZero, "format version 0" + reads},
      {"a newer version", newerVersion,
       "format version " + std::to_string(kReplayVersion + 1) + reads},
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

#ifndef _WIN32
// Fork a child that reads `file` under an address-space limit of `headroom` bytes above what it
// has mapped now; its exit code: 0 read, with every item gone through, 1 refused (the reason on
// the pipe), killed by a signal otherwise.
std::pair<int, std::string> ReadUnderLimit(const std::filesystem::path& file,
                                           std::size_t headroom) {
  int pipe[2];
  if (::pipe(pipe) != 0) return {-1, "no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + headroom;
    const rlimit bound{limit, limit};
    ::setrlimit(RLIMIT_AS, &bound);
    try {
      const Replay replay = ReadReplayFile(file);
      std::size_t items = 0;
      for (const ReplayItem& item : replay.Items) items += item.Kind == ReplayItemKind::Frame;
      ::_exit(items > 0 ? 0 : 2);
    } catch (const ReplayReadError& e) {
      const std::string why = e.what();
      [[maybe_unused]] const auto written = ::write(pipe[1], why.data(), why.size());
      ::_exit(1);
    }
  }
  ::close(pipe[1]);
  std::string why;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) why.append(buffer, n);
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), why};
}

// A replay costs about its file's size in memory, not a record for each item: a 10 MB one of a
// game's usual items reads within 64 MB more. With too little memory for it the reading is
// refused with the reason, never ended by an uncaught std::bad_alloc; and a file larger than a
// replay can be is refused without being read.
TEST(ReplayFile, AReplayCostsAboutItsFileInMemory) {
#ifdef TESSARIL_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer maps far more than any limit on the address space";
#endif
  testing::TempFolder folder;
  Replay replay;
  std::int64_t ms = 1000;
  while (replay.Items.size() < 4'000'000) {
    ReplayItem move = Item(ReplayItemKind::Event);
    move.X = 400 + static_cast<std::int32_t>(ms % 100);
    replay.Items.push_back(move);
    replay.Items.push_back(Item(ReplayItemKind::NoEvent));
    replay.Items.push_back(Item(ReplayItemKind::Milliseconds, ms += 16));
    replay.Items.push_back(Item(ReplayItemKind::Frame, 16));
  }
  const auto file = folder.Path() / "long.rpl";
  const std::string bytes = WriteReplay(replay);
  WriteFileAtomically(file, bytes);
  replay = Replay{};
  ASSERT_GT(bytes.size(), 8u << 20);
  EXPECT_EQ(ReadUnderLimit(file, 64u << 20), (std::pair<int, std::string>{0, ""}));
  EXPECT_EQ(
      ReadUnderLimit(file, bytes.size() / 2),
      (std::pair<int, std::string>{1, "'" + file.string() + "': not enough memory to read it"}));

  const auto large = folder.Path() / "large.rpl";
  std::ofstream(large, std::ios::binary).seekp(kMaxReplayBytes) << 'x';
  EXPECT_EQ(ReadUnderLimit(large, 64u << 20),
            (std::pair<int, std::string>{
                1, "'" + large.string() + "': larger than a replay can be (64 MB)"}));
}
#else
TEST(ReplayFile, AReplayCostsAboutItsFileInMemory) {
  GTEST_SKIP() << testing::kNoAddressSpaceLimit;
}
#endif

}  // namespace
}  // namespace tessaril::formats
