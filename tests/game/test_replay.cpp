// Replays: a game recorded through the platform plays out again the same, frame by frame; the
// replays kept with the records follow them; a replay that cannot be trusted is refused.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "formats/AtomicFile.h"
#include "formats/RecordsFile.h"
#include "formats/ReplayFile.h"
#include "formats/SystemLocale.h"
#include "game/shell/Options.h"
#include "game/shell/ReplayFiles.h"
#include "game/shell/ReplayPlayer.h"
#include "game/shell/ReplayRecorder.h"
#include "tests/game/support/Events.h"
#include "tests/game/support/ForwardingHooks.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/PermissionsBind.h"
#include "tests/support/WindowsSkips.h"

namespace tessaril::testing {
namespace {

namespace fs = std::filesystem;

void CopyShippedLevels(const fs::path& folder) {
  fs::create_directories(folder / "levels");
  for (const auto& level : fs::directory_iterator(TESSARIL_LEVEL_DIR))
    if (level.path().extension() == ".lev")
      fs::copy_file(level.path(), folder / "levels" / level.path().filename(),
                    fs::copy_options::overwrite_existing);
}

// The player's side: a game folder, the fakes, the recorder between them and the core. Games
// given the same `shared` folder play with the same records and replays, as two games of one
// player do.
struct RecordingGame {
  explicit RecordingGame(std::int64_t checkpointFrames = 1, const fs::path& shared = {},
                         std::size_t maxBytes = formats::kMaxReplayBytes)
      : at(shared.empty() ? folder.Path() : shared),
        recorder(fake.platform, pcg, at, checkpointFrames, maxBytes),
        form(recorder.Platform(), recorder.Random(),
             (WriteMiniAssetPack(at), CopyShippedLevels(at), at)) {
    form.UseReplay(&recorder);
    form.Start();
  }
  void Pass(std::int32_t ms) {
    fake.clock.ms += static_cast<std::uint64_t>(ms);
    form.RunOnePass();
  }
  // A plain autopilot: the pointer under the first live ball, a click now and then.
  void Autopilot(std::int32_t ms, int pass) {
    for (std::int32_t i = 0; i < form.Game().Sprites().SpriteCount(); ++i) {
      auto* ball = dynamic_cast<TsharSprite*>(&form.Game().Sprites().SpriteAt(i));
      if (ball == nullptr || ball->Deaded) continue;
      fake.events.queue.push_back(MouseAt(static_cast<int>(ball->X) + (pass % 7) * 5));
      break;
    }
    if (pass % 97 == 0) fake.events.queue.push_back(Click());
    Pass(ms);
  }
  static std::string ReadFileOf(const fs::path& file) {
    std::string bytes;
    formats::ReadFileBounded(file, bytes);
    return bytes;
  }
  TempFolder folder;
  fs::path at;  // the game's folder
  FakePlatform fake;
  Pcg32Random pcg{12345};
  ReplayRecorder recorder;
  TMainForm form;
};

// The viewer's side: a fresh game on fresh fakes, fed only by the replay.
std::string PlayBack(const formats::Replay& replay, std::int64_t* frames = nullptr) {
  TempFolder folder;
  WriteMiniAssetPack(folder.Path());  // the pictures only: levels and records are the replay's
  FakePlatform fake;
  ReplayPlayer player(replay, fake.platform, false);
  TMainForm form(player.Platform(), player.Random(), folder.Path());
  form.UseRecords(&player.Records());
  form.UseReplay(&player);
  form.Start();
  player.Begin(form.Replayed());
  form.Run();
  if (frames) *frames = player.Frames();
  if (player.Error().empty() && !player.Complete()) return "the playback did not reach the end";
  return player.Error();
}

// A table that a score of 0 enters.
void WriteLowRecords(RecordingGame& g) {
  formats::RecordsTable low;
  low.Scores.fill(-1);
  formats::WriteFileAtomically(g.at / "rec.zlv", formats::WriteRecords(low));
  g.form.Button6Click();
}

// A game played until it is over: lags of 5 to 40 ms, the autopilot's clicks, a record entered
// under a typed name.
formats::Replay PlayOneGame(RecordingGame& g, int seed) {
  Pcg32Random lags(static_cast<std::uint64_t>(seed));
  g.fake.recordDialog.script = [](TForm2& form) {
    form.Edit1 = "Тестер";
    form.Button1Click();
  };
  g.fake.events.queue.push_back(MouseAt(300));
  g.Pass(10);
  g.fake.events.queue.push_back(Click());
  for (int pass = 1; pass < 40000 && (pass < 3 || g.recorder.Recording()); ++pass) {
    if (pass == 1500) g.fake.events.queue.push_back(Typed("p"));  // a pause in the middle
    if (pass == 1510) g.fake.events.queue.push_back(Typed("p"));
    g.Autopilot(5 + lags.Random(36), pass);
  }
  EXPECT_FALSE(g.recorder.Recording());
  EXPECT_TRUE(g.recorder.LastGame().has_value());
  return g.recorder.LastGame().value_or(formats::Replay{});
}

TEST(Replay, PlaysOutTheSameAtEveryFrame) {
  RecordingGame g;
  const formats::Replay replay = PlayOneGame(g, 7);
  ASSERT_GT(replay.Frames, 300);
  EXPECT_EQ(g.fake.recordDialog.runs, 1);
  std::string records;
  formats::ReadFileBounded(g.folder.Path() / "rec.zlv", records);
  EXPECT_EQ(formats::ReadRecords(records).Names[0], "Тестер");
  EXPECT_EQ(replay.RecordsAtEnd, records);
  std::int64_t frames = 0;
  EXPECT_EQ(PlayBack(replay, &frames), "");
  EXPECT_EQ(frames, replay.Frames);
  // The kept file is the same game.
  EXPECT_EQ(formats::ReadReplayFile(LastReplayFile(g.folder.Path())), replay);
}

// A replay whose input was changed part way plays out differently, and the playback says from
// which checkpoint on.
TEST(Replay, NamesTheFirstDivergingCheckpoint) {
  RecordingGame g(kCheckpointFrames);
  formats::Replay replay = PlayOneGame(g, 11);
  ASSERT_EQ(PlayBack(replay), "");
  // Frame 201 took 7 ms longer: everything moving moved further.
  std::int64_t frame = 0;
  formats::ReplayItems changed;
  for (formats::ReplayItem item : replay.Items) {
    if (item.Kind == formats::ReplayItemKind::Frame && ++frame == 201) item.Value += 7;
    changed.push_back(item);
  }
  replay.Items = changed;
  const std::string error = PlayBack(replay);
  const std::string prefix = "replay diverges at frame ";
  ASSERT_EQ(error.substr(0, prefix.size()), prefix) << error;
  const std::int64_t at = std::stoll(error.substr(prefix.size()));
  EXPECT_EQ(at % kCheckpointFrames, 0) << error;
  EXPECT_GT(at, 200) << error;
  EXPECT_LE(at, 200 + 2 * kCheckpointFrames) << error;
}

// The checkpoints look at the whole state: the menu's tick, which the earlier hash left out,
// set one further than the recorded game had it is caught at the first checkpoint.
TEST(Replay, ACheckpointCatchesAFieldTheListedHashLeftOut) {
  RecordingGame g(1);
  g.fake.events.queue.push_back(MouseAt(300));
  g.Pass(10);
  g.Pass(10);  // a menu frame: the tick moves on before the click
  formats::Replay replay = PlayOneGame(g, 7);
  ASSERT_EQ(replay.Version, formats::kWholeStateReplayVersion);
  ASSERT_GT(replay.MenuTick, 1);
  ASSERT_EQ(PlayBack(replay), "");
  replay.MenuTick += 1;
  EXPECT_EQ(PlayBack(replay), "replay diverges at frame 1: the game state differs");
}

// A replay is of one game, whatever the games before it in the same run left behind: sparks'
// and blasts' free slots, the menu's tick.
TEST(Replay, TheSecondGameOfARunPlaysOut) {
  RecordingGame g(1);
  const formats::Replay first = PlayOneGame(g, 7);
  for (int pass = 0; pass < 30; ++pass) g.Pass(16);  // the menu, for half a second
  const formats::Replay second = PlayOneGame(g, 8);
  ASSERT_NE(second, first);
  EXPECT_EQ(PlayBack(first), "");
  EXPECT_EQ(PlayBack(second), "");
}

// A replay that cannot be trusted is refused before any window, with the file and the reason,
// exit code 2.
TEST(Replay, RefusesBadFilesBeforePlaying) {
  TempFolder folder;
  formats::Replay sample;
  sample.Items.push_back({});
  const std::string good = formats::WriteReplay(sample);
  std::string otherVersion = good;
  otherVersion[8] = 9;
  std::string badSum = good;
  badSum.back() ^= 0x55;
  const struct {
    const char* name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"truncated", good.substr(0, good.size() - 3), "checksum mismatch"},
      {"version", otherVersion,
       "format version 9, this game reads versions 1 to " +
           std::to_string(formats::kReplayVersion)},
      {"checksum", badSum, "checksum mismatch"},
      {"garbage", "#!/bin/sh\nrm -rf /\n", "not a replay file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder.Path() / c.name;
    formats::WriteFileAtomically(file, c.bytes);
    const Options options = ParseOptions({"--replay", formats::PathText(file)});
    const std::optional<Answer> answer = AnswerWithoutPlaying(options);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->ExitCode, 2);
    EXPECT_EQ(answer->Err.substr(0, 50), ("tessaril: cannot play the replay '" +
                                          formats::PathText(file) + "': " + c.reason + "\n")
                                             .substr(0, 50));
    EXPECT_NE(answer->Err.find(c.reason), std::string::npos) << answer->Err;
  }
  const fs::path file = folder.Path() / "good";
  formats::WriteFileAtomically(file, good);
  EXPECT_FALSE(
      AnswerWithoutPlaying(ParseOptions({"--replay", formats::PathText(file)})).has_value());
}

// Games left at once with Esc score 0, which beats the table's -1 and ties the zeros before
// it, and so goes in at the top each time: every earlier record moves down one, the last one leaves
// the table.
TEST(Replay, ReplaysFollowTheirRecords) {
  RecordingGame g;
  WriteLowRecords(g);
  const auto playShortGame = [&](int frames) {
    g.fake.events.queue.push_back(Click());
    for (int i = 0; i < frames; ++i) g.Pass(10);
    g.fake.events.queue.push_back(Key(kKeyEscape));
    for (int i = 0; i < 5 && g.recorder.Recording(); ++i) g.Pass(10);
    EXPECT_FALSE(g.recorder.Recording());
  };
  const auto framesOf = [&](const fs::path& file) {
    return fs::exists(file) ? formats::ReadReplayFile(file).Frames : -1;
  };
  std::vector<std::int64_t> lengths;
  for (int game = 1; game <= 6; ++game) {
    playShortGame(10 * game);
    lengths.push_back(framesOf(LastReplayFile(g.folder.Path())));
  }
  EXPECT_EQ(g.fake.recordDialog.runs, 6);
  // Place 1 holds the last game, place 5 the second; the first is gone.
  for (int place = 0; place < 5; ++place)
    EXPECT_EQ(framesOf(RecordReplayFile(g.folder.Path(), place)), lengths[5 - place]) << place;
  // A game that makes no record leaves the records' replays as they are.
  formats::RecordsTable high;
  high.Scores.fill(1000);
  formats::WriteFileAtomically(g.folder.Path() / "rec.zlv", formats::WriteRecords(high));
  g.form.Button6Click();
  playShortGame(75);
  EXPECT_EQ(framesOf(LastReplayFile(g.folder.Path())), lengths[0] + 65);
  for (int place = 0; place < 5; ++place)
    EXPECT_EQ(framesOf(RecordReplayFile(g.folder.Path(), place)), lengths[5 - place]) << place;
}

// Replays that cannot be written cost the replays only: the records are entered, and the
// failure is said once.
TEST(Replay, AFailedSaveLeavesTheRecordsAlone) {
  RecordingGame g;
  WriteLowRecords(g);
  formats::WriteFileAtomically(g.folder.Path() / "replays", "a file where the folder goes");
  ::testing::internal::CaptureStderr();
  for (int game = 0; game < 2; ++game) {
    g.fake.recordDialog.script = [game](TForm2& form) {
      form.Edit1 = "N" + std::to_string(game);
      form.Button1Click();
    };
    g.fake.events.queue.push_back(Click());
    g.Pass(10);
    g.fake.events.queue.push_back(Key(kKeyEscape));
    g.Pass(10);
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(g.fake.recordDialog.runs, 2);
  std::string records;
  formats::ReadFileBounded(g.folder.Path() / "rec.zlv", records);
  EXPECT_EQ(formats::ReadRecords(records).Names[0], "N1");
  EXPECT_EQ(formats::ReadRecords(records).Names[1], "N0");
  EXPECT_EQ(err.rfind("tessaril: the replay was not kept: ", 0), 0u) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// The replays are files of the player's folder: a link found where one goes (replays/last to a
// file elsewhere, replays/rec1 into a folder the player cannot write) is replaced by the replay,
// and what it led to is left as it was, byte for byte and inode for inode.
#ifndef _WIN32
TEST(Replay, ALinkWhereAReplayGoesIsReplacedNotFollowed) {
  RecordingGame g;
  WriteLowRecords(g);
  const fs::path elsewhere = g.folder.Path() / "elsewhere", locked = g.folder.Path() / "locked";
  fs::create_directories(elsewhere);
  fs::create_directories(locked);
  fs::create_directories(g.folder.Path() / "replays");
  std::ofstream(elsewhere / "notes.txt") << "someone's notes";
  std::ofstream(locked / "rec1") << "a file in a folder the player cannot write";
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  fs::create_symlink(elsewhere / "notes.txt", LastReplayFile(g.folder.Path()));
  fs::create_symlink("../locked/rec1", RecordReplayFile(g.folder.Path(), 0));
  const auto inode = [](const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
  };
  const auto notes = inode(elsewhere / "notes.txt"), rec1 = inode(locked / "rec1");
  ::testing::internal::CaptureStderr();
  {
    const PermissionsBind bind;  // as an ordinary user would, root included
    g.fake.recordDialog.script = [](TForm2& form) { form.Button1Click(); };
    g.fake.events.queue.push_back(Click());
    for (int i = 0; i < 30; ++i) g.Pass(10);
    g.fake.events.queue.push_back(Key(kKeyEscape));
    for (int i = 0; i < 5 && g.recorder.Recording(); ++i) g.Pass(10);
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  fs::permissions(locked, fs::perms::owner_all);
  ASSERT_EQ(g.fake.recordDialog.runs, 1);
  EXPECT_EQ(err, "");
  for (const fs::path& replay :
       {LastReplayFile(g.folder.Path()), RecordReplayFile(g.folder.Path(), 0)}) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(replay))) << replay;
    EXPECT_GT(formats::ReadReplayFile(replay).Frames, 0) << replay;
  }
  EXPECT_EQ(g.ReadFileOf(elsewhere / "notes.txt"), "someone's notes");
  EXPECT_EQ(inode(elsewhere / "notes.txt"), notes);
  EXPECT_EQ(g.ReadFileOf(locked / "rec1"), "a file in a folder the player cannot write");
  EXPECT_EQ(inode(locked / "rec1"), rec1);
}
#else
TEST(Replay, ALinkWhereAReplayGoesIsReplacedNotFollowed) {
  GTEST_SKIP() << testing::kNoPermissionsBind;
}
#endif

// A game on a level of the designer's own (--level, the editor's play button) is a test play:
// it never enters the records, and its replay is kept as the last game's and plays out, on that
// level, from its own start and from a click on the menu alike.
TEST(Replay, ATestPlayIsKeptAsTheLastGameAndNeverEntersTheRecords) {
  RecordingGame g;
  WriteLowRecords(g);
  std::string records;
  formats::ReadFileBounded(g.folder.Path() / "rec.zlv", records);
  const fs::path own = g.folder.Path() / "elsewhere" / "mine.lev";
  fs::create_directories(own.parent_path());
  fs::copy_file(g.folder.Path() / "levels" / "lev2.lev", own);
  g.form.SetFirstLevelFile(own);
  for (const bool byClick : {false, true}) {
    SCOPED_TRACE(byClick ? "a click on the menu" : "the test play's own start");
    if (byClick) {
      g.fake.events.queue.push_back(Click());
    } else {
      g.form.StartFirstLevel();
    }
    for (int pass = 0; pass < 40000 && (pass < 3 || g.recorder.Recording()); ++pass) {
      if (pass % 100 == 50) g.fake.events.queue.push_back(Click());  // serves the balls
      g.Pass(10);
    }
    ASSERT_FALSE(g.recorder.Recording());
    EXPECT_EQ(g.fake.recordDialog.runs, 0);
    std::string now;
    formats::ReadFileBounded(g.folder.Path() / "rec.zlv", now);
    EXPECT_EQ(now, records);
    const formats::Replay replay = formats::ReadReplayFile(LastReplayFile(g.folder.Path()));
    EXPECT_EQ(replay.FirstLevel, own.generic_string());
    EXPECT_EQ(replay.StartedByClick, byClick);
    EXPECT_GT(replay.Frames, 100);
    EXPECT_EQ(PlayBack(replay), "");
    for (int place = 0; place < formats::kPlaces; ++place)
      EXPECT_FALSE(fs::exists(RecordReplayFile(g.folder.Path(), place)));
  }
}

// ---- two games at once, and kills ----

// What each place's replay file holds: "name score", "-" for none, "?" for one holding no
// record.
[[maybe_unused]] std::vector<std::string> ReplayPlaces(const fs::path& folder) {
  std::vector<std::string> places;
  for (int place = 0; place < formats::kPlaces; ++place) {
    const fs::path file = RecordReplayFile(folder, place);
    if (!fs::exists(file)) {
      places.push_back("-");
      continue;
    }
    const auto r = formats::RecordOfReplay(formats::ReadReplayFile(file));
    places.push_back(r ? r->Name + " " + std::to_string(r->Score) : "?");
  }
  return places;
}

[[maybe_unused]] std::vector<std::string> TablePlaces(const fs::path& folder) {
  const formats::RecordsTable table = formats::ReadRecordsFile(folder / "rec.zlv");
  std::vector<std::string> places;
  for (int p = 0; p < formats::kPlaces; ++p)
    places.push_back(table.Names[p] + " " + std::to_string(table.Scores[p]));
  return places;
}

// A game left at once with Esc, its score of 0 entered under `name`.
[[maybe_unused]] formats::Replay PlayEscGame(RecordingGame& g, const std::string& name,
                                             std::function<void()> atOk = {}) {
  g.fake.recordDialog.script = [name, atOk](TForm2& form) {
    form.Edit1 = name;
    form.Button1Click();
    if (atOk) atOk();
  };
  g.fake.events.queue.push_back(Click());
  g.Pass(10);
  g.fake.events.queue.push_back(Key(kKeyEscape));
  for (int i = 0; i < 20 && (i < 2 || g.recorder.Recording()); ++i) g.Pass(10);
  EXPECT_FALSE(g.recorder.Recording());
  return g.recorder.LastGame().value_or(formats::Replay{});
}

// The second game of TwoGamesAtOnce, in a process of its own: this test program started again
// on the one test, told the shared folder. It says when it has to wait for the records.
#ifndef _WIN32
constexpr char kSecondGame[] = "TESSARIL_TEST_SECOND_GAME";
fs::path gShared;
void SayWhenWaiting(formats::FileStep step, const fs::path&) {
  if (step == formats::FileStep::LockWait) std::ofstream(gShared / "b-waits");
}

pid_t StartSecondGame(const fs::path& shared) {
  std::string program = "/proc/self/exe";
  std::string filter = "--gtest_filter=Replay.TwoGamesAtOnceKeepBothRecords";
  const std::string env = std::string(kSecondGame) + "=" + shared.string();
  std::vector<std::string> environment{env};
  for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
  std::vector<char*> envp, argv{program.data(), filter.data()};
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int error = posix_spawn(&child, program.c_str(), &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  if (error != 0) ADD_FAILURE() << "cannot start the second game: " << std::strerror(error);
  return error == 0 ? child : -1;
}

#endif

// Two games of one player, both at the record dialog, both OKs at once: the first is held after
// it read the records again under the lock, and the second is let go at its OK meanwhile. Both
// records stay, each replay beside its own, each plays out to its end although the table
// changed under it, and the first game's menu shows the table as it is on disk.
#ifndef _WIN32
TEST(Replay, TwoGamesAtOnceKeepBothRecords) {
  if (const char* shared = std::getenv(kSecondGame)) {
    gShared = shared;
    formats::gFileStepHook = &SayWhenWaiting;
    RecordingGame b(kCheckpointFrames, gShared);
    const formats::Replay replay = PlayEscGame(b, "Boris");
    formats::WriteFileAtomically(gShared / "b.rpl", formats::WriteReplay(replay));
    return;
  }
  TempFolder shared;
  static pid_t second;
  static int secondStatus;
  static bool secondEnded;
  second = -1;
  secondEnded = false;
  gShared = shared.Path();
  RecordingGame a(kCheckpointFrames, shared.Path());
  WriteLowRecords(a);
  // At the first game's read under the lock, the second game starts and goes to its OK, which
  // either waits for the lock or (without one) writes; only then does the first go on.
  formats::gFileStepHook = [](formats::FileStep step, const fs::path&) {
    if (step != formats::FileStep::RecordsRead || second >= 0) return;
    second = StartSecondGame(gShared);
    for (int i = 0; i < 60000 && second > 0; ++i) {
      if (fs::exists(gShared / "b-waits")) return;
      if (::waitpid(second, &secondStatus, WNOHANG) == second) {
        secondEnded = true;
        return;
      }
      ::usleep(1000);
    }
  };
  const formats::Replay replayA = PlayEscGame(a, "Anna", [] {
    // The first game back on its menu only once the second has ended.
    if (!secondEnded) secondEnded = ::waitpid(second, &secondStatus, 0) == second;
  });
  formats::gFileStepHook = nullptr;
  ASSERT_GT(second, 0);
  ASSERT_TRUE(secondEnded);
  ASSERT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0) << secondStatus;
  EXPECT_TRUE(fs::exists(shared / "b-waits")) << "the second game wrote while the first held";

  const std::vector<std::string> both = {"Boris 0", "Anna 0", " -1", " -1", " -1"};
  EXPECT_EQ(TablePlaces(shared.Path()), both);
  EXPECT_EQ(ReplayPlaces(shared.Path()),
            (std::vector<std::string>{"Boris 0", "Anna 0", "-", "-", "-"}));
  EXPECT_EQ(a.form.Game().State().RecordNames[0], "Boris");
  EXPECT_EQ(a.form.Game().State().RecordNames[1], "Anna");
  EXPECT_EQ(PlayBack(replayA), "");
  EXPECT_EQ(PlayBack(formats::ReadReplayFile(shared / "b.rpl")), "");
}
#else
TEST(Replay, TwoGamesAtOnceKeepBothRecords) { GTEST_SKIP() << testing::kNoFork; }
#endif

// Another game or the settings tool may change the table while this game is played: back on
// the menu, the game shows the table as it is on disk, and starts its next game from it.
TEST(Replay, TheMenuShowsTheTableAsItIsOnDiskWhenTheGameComesBack) {
  RecordingGame g;
  formats::RecordsTable high;
  high.Names.fill("High");
  high.Scores.fill(1000);
  formats::WriteFileAtomically(g.at / "rec.zlv", formats::WriteRecords(high));
  g.form.Button6Click();
  g.fake.events.queue.push_back(Click());
  g.Pass(10);
  formats::RecordsTable other = high;
  other.Names[0] = "Elsewhere";
  other.Scores[0] = 5000;
  formats::WriteFileAtomically(g.at / "rec.zlv", formats::WriteRecords(other));
  EXPECT_EQ(g.form.Game().State().RecordNames[0], "High");  // not while the game is played
  g.fake.events.queue.push_back(Key(kKeyEscape));
  for (int i = 0; i < 5; ++i) g.Pass(10);
  ASSERT_EQ(g.form.Game().State().GameMode, ModeMenu);
  EXPECT_EQ(g.fake.recordDialog.runs, 0);
  EXPECT_EQ(g.form.Game().State().RecordNames[0], "Elsewhere");
  EXPECT_EQ(g.form.Game().State().RecordScores[0], 5000);
}

// A kill at each rename, removal and flush to disk in turn, from the OK to the replay kept:
// never a replay at a place beside another record, at worst a record without its replay; and the
// next record entered puts every replay there is back beside its own record.
fs::path gKillFolder;
int gKillAt = 0;
int gSteps = 0;
[[maybe_unused]] void KillAtStep(formats::FileStep step, const fs::path&) {
  if (step == formats::FileStep::RecordsRead || step == formats::FileStep::LockWait) return;
  if (++gSteps == gKillAt) ::_exit(42);
}

#ifndef _WIN32
TEST(Replay, AKillAtAnyStepLeavesNoReplayBesideAnotherRecord) {
  const std::vector<std::string> names = {"R1", "R2", "R3", "R4", "R5"};
  bool finished = false;
  for (gKillAt = 1; gKillAt < 100 && !finished; ++gKillAt) {
    SCOPED_TRACE("killed at step " + std::to_string(gKillAt));
    TempFolder shared;
    formats::RecordsTable table;  // a table that a score of 0 enters at the top
    table.Scores.fill(-1);
    for (int p = 0; p < formats::kPlaces; ++p) table.Names[p] = names[p];
    formats::WriteFileAtomically(shared / "rec.zlv", formats::WriteRecords(table));
    fs::create_directories(shared / "replays");
    for (int p = 0; p < formats::kPlaces; ++p) {
      formats::Replay r;
      formats::ReplayItem dialog;
      dialog.Kind = formats::ReplayItemKind::Dialog;
      dialog.Flag = true;
      dialog.Text = names[p];
      dialog.Value = -1;
      r.Items.push_back(dialog);
      formats::WriteFileAtomically(RecordReplayFile(shared.Path(), p), formats::WriteReplay(r));
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      gSteps = 0;
      formats::gFileStepHook = &KillAtStep;
      RecordingGame g(kCheckpointFrames, shared.Path());
      PlayEscGame(g, "Neo");
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    finished = WEXITSTATUS(status) == 0;
    const auto check = [&] {
      const std::vector<std::string> table = TablePlaces(shared.Path());
      const std::vector<std::string> replays = ReplayPlaces(shared.Path());
      for (int p = 0; p < formats::kPlaces; ++p)
        EXPECT_TRUE(replays[p] == "-" || replays[p] == table[p])
            << "place " << p + 1 << ": " << replays[p] << " beside " << table[p];
    };
    check();
    if (finished) {
      EXPECT_EQ(ReplayPlaces(shared.Path()), TablePlaces(shared.Path()));
      EXPECT_EQ(TablePlaces(shared.Path())[0], "Neo 0");
    }
    // The next replay kept finds every replay a kill left parked.
    formats::Replay max;
    formats::ReplayItem maxDialog;
    maxDialog.Kind = formats::ReplayItemKind::Dialog;
    maxDialog.Flag = true;
    maxDialog.Text = "Max";
    max.Items.push_back(maxDialog);
    formats::KeepRecordReplay(shared / "rec.zlv", max, formats::WriteReplay(max));
    check();
    for (const auto& entry : fs::directory_iterator(shared / "replays"))
      EXPECT_EQ(entry.path().filename().string().rfind("rec-moving-", 0), std::string::npos)
          << entry.path();
  }
  EXPECT_TRUE(finished);
  EXPECT_GT(gKillAt, 10) << "fewer steps than a record's entry takes";
}
#else
TEST(Replay, AKillAtAnyStepLeavesNoReplayBesideAnotherRecord) { GTEST_SKIP() << testing::kNoFork; }
#endif

// Played at its recorded speed on the machine's clock: the game's recorded time passes on it, a
// quarter of it with the right arrow held, and Esc leaves at once without finishing the game.
TEST(Replay, ViewerPlaysAtTheRecordedSpeed) {
  RecordingGame g;
  const formats::Replay replay = PlayOneGame(g, 7);
  std::int64_t first = -1, last = 0;
  for (const formats::ReplayItem& item : replay.Items) {
    if (item.Kind != formats::ReplayItemKind::Milliseconds) continue;
    if (first < 0) first = item.Value;
    last = item.Value;
  }
  const std::int64_t recorded = last - first;
  ASSERT_GT(recorded, 10000);
  const struct {
    const char* name;
    std::vector<InputEvent> viewer;
    std::int64_t lowest, highest;
    bool complete;
  } cases[] = {
      {"as recorded", {}, recorded, recorded + 100, true},
      {"right arrow held", {Key(kKeyRight)}, recorded / 4, recorded / 4 + 100, true},
      {"right arrow let go",
       {Key(kKeyRight), Key(kKeyRightReleased)},
       recorded,
       recorded + 100,
       true},
      {"Esc", {Key(kKeyEscape)}, 0, 100, false},
      // The viewer's keys never reach the played game, which would steer or click with these.
      {"the left arrow and the space bar",
       {Key(kKeyLeft), Key(kKeySpace), Key(kKeyLeftReleased)},
       recorded,
       recorded + 100,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteMiniAssetPack(folder.Path());
    FakePlatform fake;
    ReplayPlayer player(replay, fake.platform, true);
    TMainForm form(player.Platform(), player.Random(), folder.Path());
    form.UseRecords(&player.Records());
    form.UseReplay(&player);
    form.Start();
    player.Begin(form.Replayed());
    for (const InputEvent& e : c.viewer) fake.events.queue.push_back(e);
    const std::uint64_t start = fake.clock.ms;
    form.Run();
    const auto took = static_cast<std::int64_t>(fake.clock.ms - start);
    EXPECT_GE(took, c.lowest);
    EXPECT_LE(took, c.highest);
    EXPECT_EQ(player.Complete(), c.complete);
    EXPECT_EQ(player.Error(), "");
  }
}

// ---- what no recorder wrote, and what a long stall costs ----

// A recorded game with its replay's items changed by `change` (which may drop an item by
// returning false), written and read back as a file would be.
formats::Replay Changed(const formats::Replay& replay,
                        const std::function<bool(formats::ReplayItem&)>& change) {
  formats::Replay out = replay;
  out.Items = {};
  for (formats::ReplayItem item : replay.Items)
    if (change(item)) out.Items.push_back(item);
  return out;
}

std::string RefusalOf(const formats::Replay& replay) {
  try {
    formats::ReadReplay(formats::WriteReplay(replay));
  } catch (const formats::ReplayReadError& e) {
    return e.what();
  }
  return "";
}

// A frame of 2^31 - 1 ms flew the ball in pieces for half a minute before the playback could
// say it diverged. No recorder takes such a frame: it is refused with the file, before it costs
// anything, while every lag an earlier game could really have met (an hour asleep) still reads.
TEST(ReplayBounds, AFrameNoGameTakesIsRefusedBeforeItPlays) {
  RecordingGame g(kCheckpointFrames);
  const formats::Replay recorded = PlayOneGame(g, 7);
  const auto withLag = [&](std::uint8_t version, std::int64_t lag) {
    std::int64_t frame = 0;
    formats::Replay r = Changed(recorded, [&](formats::ReplayItem& item) {
      if (item.Kind == formats::ReplayItemKind::Frame && ++frame == 100) item.Value = lag;
      return true;
    });
    r.Version = version;
    return r;
  };
  const struct {
    std::uint8_t version;
    std::int64_t lag;
    bool refused;
  } cases[] = {
      {formats::kReplayVersion, INT32_MAX, true},
      {formats::kReplayVersion, 0, true},
      {formats::kReplayVersion, -16, true},
      {formats::kReplayVersion, formats::kMaxFrameLagMs, false},
      {formats::kReplayVersion, formats::kMaxFrameLagMs + 1, true},
      {formats::kRecordsReadReplayVersion, 3'600'000, false},  // an hour asleep, before 5
      {formats::kRecordsReadReplayVersion, INT32_MAX, true},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + ", lag " + std::to_string(c.lag));
    const formats::Replay replay = withLag(c.version, c.lag);
    EXPECT_EQ(RefusalOf(replay),
              c.refused ? "a frame of " + std::to_string(c.lag) + " ms, which no game takes" : "");
    const fs::path file = folder / "lag";
    formats::WriteFileAtomically(file, formats::WriteReplay(replay));
    const std::optional<Answer> answer =
        AnswerWithoutPlaying(ParseOptions({"--replay", formats::PathText(file)}));
    EXPECT_EQ(answer.has_value() ? answer->ExitCode : 0, c.refused ? 2 : 0);
  }
}

// Nothing a replay holds overflows the game's arithmetic: a pointer millions of pixels out is
// refused with the file, the paddle's place from any pointer the game takes is computed
// without overflow, and clock readings at both ends of 64 bits keep the viewer's pacing
// defined and its waits short.
TEST(ReplayBounds, NoPointerOrClockReadingOverflows) {
  TestGame game;
  game.form.DXDrawMouseMove(3'100'000);  // (800 - 100) * x passed 2^31 here
  EXPECT_EQ(game.S().PaddleX, 700.0 * 3'100'000 / 800);
  game.form.DXDrawMouseMove(-3'100'000);
  EXPECT_EQ(game.S().PaddleX, -700.0 * 3'100'000 / 800);

  RecordingGame g(kCheckpointFrames);
  const formats::Replay recorded = PlayOneGame(g, 7);
  bool moved = false;
  const formats::Replay far = Changed(recorded, [&](formats::ReplayItem& item) {
    if (item.Kind == formats::ReplayItemKind::Event && item.X != 0 && !moved) {
      item.X = 3'070'000;
      moved = true;
    }
    return true;
  });
  EXPECT_EQ(RefusalOf(far), "a pointer beyond any window");

  // Every reading of the clock at one end of the range or the other: the game goes another way,
  // and the viewer never waits more than a second for a step.
  int reading = 0;
  const formats::Replay ends = Changed(recorded, [&](formats::ReplayItem& item) {
    if (item.Kind == formats::ReplayItemKind::Milliseconds)
      item.Value = reading++ % 2 == 0 ? INT64_MIN : INT64_MAX;
    return true;
  });
  TempFolder folder;
  WriteMiniAssetPack(folder.Path());
  FakePlatform fake;
  ReplayPlayer player(formats::ReadReplay(formats::WriteReplay(ends)), fake.platform, true);
  TMainForm form(player.Platform(), player.Random(), folder.Path());
  form.UseRecords(&player.Records());
  form.UseReplay(&player);
  form.Start();
  player.Begin(form.Replayed());
  const std::uint64_t start = fake.clock.ms;
  form.Run();
  EXPECT_LE(fake.clock.ms - start, 1000u * static_cast<std::uint64_t>(reading) + 100);
  EXPECT_NE(player.Error(), "");
}

// A live frame after the machine slept an hour is taken as the longest frame, so the ball flies
// a second's distance in a handful of pieces; the slow frames of a busy machine (33, 100, 250
// ms) are taken whole, as the slow-frame rule wants. The replay holds the frame as taken, and
// plays out.
TEST(ReplayBounds, ALiveFrameAfterALongStallCostsOneLongestFrame) {
  FrameTimer timer;
  timer.Tick(1000);
  std::uint64_t now = 1000;
  for (const std::int32_t lag : {33, 100, 250, formats::kMaxFrameLagMs}) {
    now += static_cast<std::uint64_t>(lag);
    EXPECT_EQ(timer.Tick(now), lag);
  }
  now += 3'600'000;
  EXPECT_EQ(timer.Tick(now), formats::kMaxFrameLagMs);
  now += UINT64_MAX / 2;
  EXPECT_EQ(timer.Tick(now), formats::kMaxFrameLagMs);

  RecordingGame g(kCheckpointFrames);
  g.fake.events.queue.push_back(MouseAt(300));
  g.Pass(10);
  g.fake.events.queue.push_back(Click());
  for (int pass = 0; pass < 100; ++pass) g.Autopilot(16, pass);
  ASSERT_TRUE(g.recorder.Recording());
  g.Pass(3'600'000);  // the machine slept
  for (int pass = 0; pass < 100; ++pass) g.Autopilot(16, pass);
  g.fake.events.queue.push_back(Key(kKeyEscape));
  for (int i = 0; i < 5 && g.recorder.Recording(); ++i) g.Pass(10);
  ASSERT_TRUE(g.recorder.LastGame().has_value());
  const formats::Replay replay = *g.recorder.LastGame();
  std::int64_t longest = 0;
  for (const formats::ReplayItem& item : replay.Items)
    if (item.Kind == formats::ReplayItemKind::Frame) longest = std::max(longest, item.Value);
  EXPECT_EQ(longest, formats::kMaxFrameLagMs);
  EXPECT_EQ(PlayBack(formats::ReadReplay(formats::WriteReplay(replay))), "");
}

// A replay plays from memory: nothing is made in the temporary folder or the game's folder
// while it plays, so nothing is left whatever ends it.
TEST(ReplayBounds, APlaybackLeavesNothingOnTheDisk) {
  RecordingGame g(kCheckpointFrames);
  WriteLowRecords(g);
  const formats::Replay replay = PlayOneGame(g, 7);
  TempFolder temporary, game;
  WriteMiniAssetPack(game.Path());
  const auto files = [](const fs::path& folder) {
    std::set<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) found.insert(entry.path());
    return found;
  };
  const std::set<fs::path> pictures = files(game.Path());
  // The variable that names the temporary folder: TMP on Windows (GetTempPath), TMPDIR elsewhere.
#ifdef _WIN32
  const char* const variable = "TMP";
#else
  const char* const variable = "TMPDIR";
#endif
  const char* const was = std::getenv(variable);
  const std::string before = was ? was : "";
  formats::SetVariable(variable, formats::PathText(temporary.Path()));
  {
    FakePlatform fake;
    ReplayPlayer player(replay, fake.platform, false);
    TMainForm form(player.Platform(), player.Random(), game.Path());
    form.UseRecords(&player.Records());
    form.UseReplay(&player);
    form.Start();
    player.Begin(form.Replayed());
    for (int pass = 0; pass < 20000 && !form.Closed(); ++pass) {
      form.RunOnePass();
      if (pass % 500 == 0) {
        EXPECT_TRUE(fs::is_empty(temporary.Path())) << "at pass " << pass;
        EXPECT_EQ(files(game.Path()), pictures) << "at pass " << pass;
      }
    }
    EXPECT_TRUE(player.Complete()) << player.Error();
    EXPECT_EQ(formats::ReadRecords(player.Records().Read()).Names[0], "Тестер");
  }
  if (was) {
    formats::SetVariable(variable, before);
  } else {
    formats::UnsetVariable(variable);
  }
  EXPECT_TRUE(fs::is_empty(temporary.Path()));
  EXPECT_EQ(files(game.Path()), pictures);
}

// A game longer than a replay can hold goes on, and its replay is not kept, said once; the
// replay of the last game kept stays as it was. The next game is recorded again.
TEST(ReplayBounds, AGameLongerThanAReplayCanHoldIsNotKept) {
  RecordingGame g(kCheckpointFrames, {}, 1u << 20);
  const formats::Replay first = PlayEscGame(g, "First");
  ::testing::internal::CaptureStderr();
  g.fake.events.queue.push_back(Click());
  int pass = 0;
  for (; pass < 20000 && (pass < 3 || g.recorder.Recording()); ++pass) {
    for (int i = 0; i < 50; ++i) g.fake.events.queue.push_back(Typed("x"));  // 150 bytes a pass
    g.Autopilot(16, pass);
  }
  for (int i = 0; i < 100; ++i) g.Autopilot(16, pass + i);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(g.recorder.Recording());
  EXPECT_GT(pass, 1000);
  EXPECT_NE(g.form.Game().State().GameMode, ModeMenu);  // the game goes on
  EXPECT_EQ(err,
            "tessaril: the game is longer than a replay can hold (1 MB); its replay is not kept\n");
  g.fake.events.queue.push_back(Key(kKeyEscape));
  for (int i = 0; i < 5; ++i) g.Pass(10);
  EXPECT_EQ(formats::ReadReplayFile(LastReplayFile(g.at)), first);
  const formats::Replay next = PlayEscGame(g, "Next");
  EXPECT_EQ(formats::ReadReplayFile(LastReplayFile(g.at)), next);
  EXPECT_NE(next, first);
}

// A playback whose records end otherwise than recorded has gone another way: it diverges, it is
// not complete, in every version that keeps the records at the end.
TEST(ReplayBounds, RecordsThatEndOtherwiseThanRecordedDiverge) {
  RecordingGame g(kCheckpointFrames);
  WriteLowRecords(g);
  const formats::Replay recorded = PlayOneGame(g, 7);
  ASSERT_EQ(PlayBack(recorded), "");
  formats::Replay other = recorded;
  other.RecordsAtEnd = formats::WriteRecords(formats::EmptyRecordsTable());
  std::int64_t frames = 0;
  EXPECT_EQ(PlayBack(other, &frames), "replay diverges at frame " +
                                          std::to_string(recorded.Frames) +
                                          ": it ended with other records than were recorded");
  EXPECT_EQ(frames, recorded.Frames);
}

// A game steered with the arrows alone, started with the space bar while the right arrow is
// held, plays out the same: the replay starts with that arrow held, and the arrows let go with
// the focus now and then. Played as a replay of a version before the arrows steered, the same
// game goes another way.
TEST(Replay, AGameSteeredWithTheArrowsPlaysOutTheSame) {
  RecordingGame g;  // a checkpoint at every frame
  WriteLowRecords(g);
  const auto press = [&](int key) { g.fake.events.queue.push_back(Key(key)); };
  press(kKeyRight);
  for (int i = 0; i < 10; ++i) g.Pass(16);  // the pointer moves on the menu too
  press(kKeySpace);
  g.Pass(16);
  ASSERT_TRUE(g.recorder.Recording());
  Pcg32Random lags(5);
  int held = 1;  // the arrow held: -1 left, 1 right, 0 none
  double lowest = 800, highest = 0;
  for (int pass = 1; pass < 40000 && g.recorder.Recording(); ++pass) {
    // The arrow toward the lowest ball, none while it is under the paddle's middle.
    int want = 0;
    double ballY = 0;
    const double centre =
        g.form.Game().State().PaddleX + kPaddleWidths[g.form.Game().State().PaddleSize - 1] / 2.0;
    for (std::int32_t i = 0; i < g.form.Game().Sprites().SpriteCount(); ++i) {
      auto* ball = dynamic_cast<TsharSprite*>(&g.form.Game().Sprites().SpriteAt(i));
      if (ball == nullptr || ball->Deaded || ball->Y < ballY) continue;
      ballY = ball->Y;
      const double x = ball->X + kBallSize / 2.0;
      want = x > centre + 20 ? 1 : x < centre - 20 ? -1 : 0;
    }
    if (want != held) {
      if (held != 0) press(held < 0 ? kKeyLeftReleased : kKeyRightReleased);
      if (want != 0) press(want < 0 ? kKeyLeft : kKeyRight);
      held = want;
    }
    if (pass % 97 == 0) press(kKeySpace);
    if (pass % 700 == 350 && held != 0) {
      g.fake.events.queue.push_back(FocusLost());
      held = 0;
    }
    if (pass == 1500 || pass == 1510) g.fake.events.queue.push_back(Typed("p"));
    if (pass == 4000) press(kKeyEscape);
    g.Pass(5 + lags.Random(36));
    lowest = std::min(lowest, g.form.Game().State().PaddleX);
    highest = std::max(highest, g.form.Game().State().PaddleX);
  }
  ASSERT_FALSE(g.recorder.Recording());
  ASSERT_TRUE(g.recorder.LastGame().has_value());
  formats::Replay replay = *g.recorder.LastGame();
  EXPECT_EQ(formats::ReadReplayFile(LastReplayFile(g.folder.Path())), replay);
  EXPECT_EQ(replay.Version, formats::kReplayVersion);
  ASSERT_GE(replay.Items.size(), 2u);
  auto first = replay.Items.begin();
  EXPECT_EQ(first->Key, kKeyRight) << "held through the start";
  ++first;
  EXPECT_EQ(first->Key, kKeySpace);
  for (const formats::ReplayItem& item : replay.Items)
    ASSERT_FALSE(item.Kind == formats::ReplayItemKind::Event &&
                 item.EventType == static_cast<std::uint8_t>(EventType::MouseMove))
        << "the keys alone";
  EXPECT_GT(highest - lowest, 300);
  EXPECT_GT(replay.Frames, 1000);
  EXPECT_EQ(PlayBack(replay), "");
  replay.Version = formats::kKeyboardPaddleReplayVersion - 1;  // the version before the arrows
  EXPECT_NE(PlayBack(replay), "");
}

// ---- golden replays ----
// Short games recorded once, on the shipped levels and the tests' small pictures, that must play
// out to the very same end: a change to the rules that changes a game shows here, naming the
// first checkpoint where it went another way. scripts/update-golden-replays records them again.

const fs::path kGoldenDir =
    fs::path(TESSARIL_LEVEL_DIR) / ".." / ".." / "tests" / "data" / "replays";

// Whether this build plays a replay of that version as it was recorded. Version 1 plays with the
// maths of the C library that recorded it, glibc's, which a Windows build does not have; from
// version 2 on the game's own maths give the same bits everywhere.
constexpr const char* kNoGlibcMaths =
    "a version 1 replay plays with glibc's sine, cosine and power, which Windows does not have";
bool PlaysHere(int version) {
#ifdef _WIN32
  return version >= formats::kPortableMathsReplayVersion;
#else
  (void)version;
  return true;
#endif
}

// What a game went through, seen frame by frame as it plays out.
struct Coverage {
  std::set<int> dropped, caught;
  bool nextLevel = false, laserShot = false, chain = false, secret = false, lifeLost = false;
  bool gameOver = false, recordEntry = false;
  std::string Describe() const {
    std::string out = "caught";
    for (const int k : caught) out += " " + std::to_string(k);
    const auto flag = [&](bool f, const char* name) { out += std::string(f ? " +" : " -") + name; };
    flag(nextLevel, "next-level");
    flag(laserShot, "laser");
    flag(chain, "chain");
    flag(secret, "secret");
    flag(lifeLost, "life-lost");
    flag(gameOver, "game-over");
    flag(recordEntry, "record");
    return out;
  }
};

// Watches the frames the hooks see, and forwards everything to the replay's own hooks.
class Watcher final : public ForwardingHooks {
 public:
  Watcher(ReplayHooks& inner, Coverage& c) : ForwardingHooks(inner), c_(c) {}
  void AfterFrame(ReplayedGame& game) override {
    const GameState& s = game.State();
    if (level_ != 0 && s.LevelNo == level_ + 1) c_.nextLevel = true;
    if (s.LevelNo == 100) c_.secret = true;
    if (level_ == s.LevelNo && s.Lives < lives_ && s.GameMode != ModeMenu) c_.lifeLost = true;
    if (s.BlastCount >= blasts_ + 2) c_.chain = true;
    std::map<const TSprite*, std::pair<int, double>> bonuses;
    for (std::int32_t i = 0; i < game.Sprites().SpriteCount(); ++i) {
      const TSprite* sprite = &game.Sprites().SpriteAt(i);
      if (dynamic_cast<const TPulSprite*>(sprite)) c_.laserShot = true;
      if (const auto* b = dynamic_cast<const TBonSprite*>(sprite)) {
        c_.dropped.insert(b->Kind);
        bonuses[sprite] = {b->Kind, b->Y + b->Height};
      }
    }
    // A bonus gone since the last frame while level with the paddle was caught.
    for (const auto& [sprite, last] : bonuses_)
      if (!bonuses.count(sprite) && last.second >= s.PaddleY - 20 && last.second < s.PaddleY + 30)
        c_.caught.insert(last.first);
    bonuses_ = std::move(bonuses);
    level_ = s.LevelNo;
    lives_ = s.Lives;
    blasts_ = s.BlastCount;
    ForwardingHooks::AfterFrame(game);
  }
  void RecordPlaced(int place) override {
    c_.recordEntry = true;
    ForwardingHooks::RecordPlaced(place);
  }
  void EndOfPass(ReplayedGame& game) override {
    if (game.State().GameMode == ModeMenu && game.State().Lives <= 0) c_.gameOver = true;
    ForwardingHooks::EndOfPass(game);
  }

 private:
  Coverage& c_;
  std::int32_t level_ = 0, lives_ = 0, blasts_ = 0;
  std::map<const TSprite*, std::pair<int, double>> bonuses_;
};

struct Outcome {
  std::string error;
  Coverage coverage;
};

Outcome PlayGolden(const formats::Replay& replay) {
  Outcome out;
  TempFolder folder;
  WriteMiniAssetPack(folder.Path());
  FakePlatform fake;
  ReplayPlayer player(replay, fake.platform, false);
  Watcher watcher(player, out.coverage);
  TMainForm form(player.Platform(), player.Random(), folder.Path());
  form.UseRecords(&player.Records());
  form.UseReplay(&watcher);
  form.Start();
  player.Begin(form.Replayed());
  form.Run();
  out.error = player.Error();
  if (out.error.empty() && !player.Complete()) out.error = "the playback did not reach the end";
  return out;
}

// The scripted player of the golden games: the pointer under the ball, or under a falling
// bonus while the ball is high; clicks now and then; its own list of keys at given passes; after
// giveUpPass it leaves the ball alone, so the game ends.
struct Script {
  std::string name;
  std::vector<std::pair<int, std::string>> typed;  // (pass, character)
  int giveUpPass = 4000;
  bool low = true;      // the records table is low enough for any score
  bool confirm = true;  // the record dialog is closed with OK, else without it
};

// The record dialog's answer in a replay: its name and whether OK went through.
std::optional<formats::ReplayItem> DialogOf(const formats::Replay& replay) {
  for (const formats::ReplayItem& item : replay.Items)
    if (item.Kind == formats::ReplayItemKind::Dialog) return item;
  return std::nullopt;
}

formats::Replay RecordGolden(const Script& script, std::uint64_t seed) {
  RecordingGame g(kCheckpointFrames);
  formats::RecordsTable table;
  table.Scores = {500, 400, 300, 200, script.low ? 0 : 100000};
  table.Names = {"Аня", "Boris", "Вера", "Gleb", "Дима"};
  formats::WriteFileAtomically(g.folder.Path() / "rec.zlv", formats::WriteRecords(table));
  g.form.Button6Click();
  g.fake.recordDialog.script = [confirm = script.confirm](TForm2& form) {
    form.Edit1 = "Golden";
    if (confirm) form.Button1Click();
  };
  Pcg32Random input(seed);
  g.fake.events.queue.push_back(MouseAt(400));
  g.Pass(16);
  g.fake.events.queue.push_back(Click());
  for (int pass = 1; pass < 12000 && (pass < 3 || g.recorder.Recording()); ++pass) {
    for (const auto& [at, character] : script.typed)
      if (at == pass) g.fake.events.queue.push_back(Typed(character.c_str()));
    const GameState& s = g.form.Game().State();
    const int w = kPaddleWidths[std::clamp(s.PaddleSize, 1, 5) - 1];
    double target = -1, ballY = 0;
    for (std::int32_t i = 0; i < g.form.Game().Sprites().SpriteCount(); ++i) {
      auto* ball = dynamic_cast<TsharSprite*>(&g.form.Game().Sprites().SpriteAt(i));
      if (ball && !ball->Deaded && ball->Y > ballY) {
        ballY = ball->Y;
        target = ball->X + kBallSize / 2.0;
      }
    }
    if (ballY < s.PaddleY - 200) {
      double bonusY = -1;
      for (std::int32_t i = 0; i < g.form.Game().Sprites().SpriteCount(); ++i) {
        auto* b = dynamic_cast<TBonSprite*>(&g.form.Game().Sprites().SpriteAt(i));
        if (b && !b->Deaded && b->Y > bonusY && b->Y < s.PaddleY) {
          bonusY = b->Y;
          target = b->X + kBonusWidth / 2.0;
        }
      }
    }
    if (pass > script.giveUpPass) target = ballY > 0 ? 800 - target : 400;
    if (target >= 0) {
      const double offset = input.Random(w / 2) - w / 4;
      const int x = static_cast<int>((target - w / 2.0 + offset) * 800.0 / (800 - w));
      g.fake.events.queue.push_back(MouseAt(std::clamp(x, 0, 800)));
    }
    if (input.Random(40) == 0) g.fake.events.queue.push_back(Click());
    g.Pass(14 + input.Random(6));
  }
  EXPECT_FALSE(g.recorder.Recording()) << script.name;
  return g.recorder.LastGame().value_or(formats::Replay{});
}

std::vector<Script> GoldenScripts() {
  return {
      // Played straight, to a game over with a record entry.
      {"record", {}, 3500, true},
      // The secret level at once; the score stays off the records.
      {"secret", {{40, "-"}}, 3000, false},
      // Cheats: the laser, fired by the clicks; a fire ball; cleared levels one after another.
      {"laser", {{30, "0"}, {60, "7"}, {900, "8"}, {1800, "9"}, {1850, "7"}}, 2600, false},
      {"levels",
       {{20, "0"}, {400, "9"}, {900, "9"}, {1500, "9"}, {2100, "9"}, {2700, "9"}},
       3300,
       false},
      // Played straight to a record, whose dialog is closed without OK: the table stays as it
      // was, and the entry is not offered again.
      {"declined", {}, 3500, true, false},
  };
}

// TESSARIL_UPDATE_GOLDEN_REPLAYS=1 records every golden replay; a list of names ("declined" or
// "record,secret") records those alone, leaving the others' files as they are.
bool Recorded(const Script& script, const std::string& which) {
  if (which == "1") return true;
  return ("," + which + ",").find("," + script.name + ",") != std::string::npos;
}

TEST(GoldenReplays, Record) {
  const char* which = std::getenv("TESSARIL_UPDATE_GOLDEN_REPLAYS");
  if (which == nullptr)
    GTEST_SKIP() << "records the golden replays anew; see scripts/update-golden-replays";
  fs::create_directories(kGoldenDir);
  for (const Script& script : GoldenScripts()) {
    if (!Recorded(script, which)) continue;
    // The first seed whose game covers the most of what the goldens are for.
    formats::Replay best;
    std::size_t bestScore = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      formats::Replay replay = RecordGolden(script, seed);
      const Outcome o = PlayGolden(replay);
      ASSERT_EQ(o.error, "") << script.name;
      const Coverage& c = o.coverage;
      const bool declined = !script.confirm && DialogOf(replay) && !DialogOf(replay)->Flag;
      const std::size_t score = c.caught.size() * 3 + c.dropped.size() + c.nextLevel * 5 +
                                c.chain * 5 + c.laserShot * 5 + c.lifeLost * 5 +
                                (c.recordEntry && script.low) * 20 + declined * 20;
      if (score > bestScore) {
        bestScore = score;
        best = std::move(replay);
      }
    }
    formats::WriteFileAtomically(kGoldenDir / (script.name + ".rpl"), formats::WriteReplay(best));
    std::cout << script.name << ": " << best.Frames << " frames, score " << best.FinalScore << ", "
              << PlayGolden(best).coverage.Describe() << "\n";
  }
}

// Every golden replay ends exactly as recorded, and between them they cover what they are for.
TEST(GoldenReplays, PlayOutAsRecorded) {
  Coverage all;
  int count = 0;
  std::string notPlayed;
  for (const Script& script : GoldenScripts()) {
    SCOPED_TRACE(script.name);
    const fs::path file = kGoldenDir / (script.name + ".rpl");
    ASSERT_TRUE(fs::exists(file)) << "run scripts/update-golden-replays";
    const formats::Replay replay = formats::ReadReplayFile(file);
    EXPECT_GE(replay.Frames, 30 * 1000 / 20);
    EXPECT_LE(replay.Frames, 90 * 1000 / 14);
    ++count;
    if (!PlaysHere(replay.Version)) {
      notPlayed += " " + script.name;
      continue;
    }
    const Outcome o = PlayGolden(replay);
    EXPECT_EQ(o.error, "") << file;
    const Coverage& c = o.coverage;
    all.caught.insert(c.caught.begin(), c.caught.end());
    all.dropped.insert(c.dropped.begin(), c.dropped.end());
    all.nextLevel |= c.nextLevel;
    all.laserShot |= c.laserShot;
    all.chain |= c.chain;
    all.secret |= c.secret;
    all.lifeLost |= c.lifeLost;
    all.gameOver |= c.gameOver;
    if (script.name == "record") {
      // The game that enters the records is the player's own, cheat-free.
      EXPECT_TRUE(c.recordEntry && c.gameOver) << c.Describe();
      EXPECT_NE(replay.RecordsAtEnd.find("Golden"), std::string::npos);
      EXPECT_EQ(replay.RecordsAtStart.find("Golden"), std::string::npos);
    }
    if (script.name == "declined") {
      // A score the table takes, offered once and declined: the table ends as it began.
      const std::optional<formats::ReplayItem> dialog = DialogOf(replay);
      ASSERT_TRUE(dialog.has_value());
      EXPECT_FALSE(dialog->Flag);
      EXPECT_EQ(dialog->Text, "Golden");
      EXPECT_GT(replay.FinalScore, 0);
      EXPECT_TRUE(c.gameOver && !c.recordEntry) << c.Describe();
      EXPECT_EQ(replay.RecordsAtEnd, replay.RecordsAtStart);
    }
  }
  EXPECT_EQ(count, 5);
  // What the others cover is checked where they all play.
  if (!notPlayed.empty()) GTEST_SKIP() << "not played:" << notPlayed << ": " << kNoGlibcMaths;
  std::cout << "golden replays between them: " << all.Describe() << "\n";
  EXPECT_TRUE(all.nextLevel && all.laserShot && all.chain && all.secret && all.lifeLost &&
              all.gameOver)
      << all.Describe();
  EXPECT_EQ(all.caught, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})) << all.Describe();
}

// Replays of the versions before the arrows steered may hold arrow presses (the right arrow's
// were sent for the replay viewer), which did nothing when they were recorded: they still do
// nothing when those replays play. The same presses in a replay of today's version steer, and
// its game goes another way.
TEST(Replay, ArrowPressesInEarlierVersionsStillDoNothing) {
  const auto withKeys = [](formats::Replay replay) {
    const std::pair<std::int64_t, int> presses[] = {{100, kKeyRight},
                                                    {300, kKeyRightReleased},
                                                    {400, kKeyLeft},
                                                    {600, kKeyLeftReleased},
                                                    {700, kKeySpace}};
    formats::ReplayItems items;
    std::int64_t frame = 0;
    std::size_t next = 0;
    for (const formats::ReplayItem& item : replay.Items) {
      if (item.Kind == formats::ReplayItemKind::Frame) ++frame;
      // Among the events of the first pass from that frame on.
      if (item.Kind == formats::ReplayItemKind::NoEvent && next < std::size(presses) &&
          frame >= presses[next].first) {
        formats::ReplayItem key;
        key.Kind = formats::ReplayItemKind::Event;
        key.EventType = static_cast<std::uint8_t>(EventType::KeyDown);
        key.Key = presses[next++].second;
        items.push_back(key);
      }
      items.push_back(item);
    }
    replay.Items = std::move(items);
    return replay;
  };
  const auto golden = [](const char* name) { return formats::ReadReplayFile(kGoldenDir / name); };
  ASSERT_EQ(golden("record-version1.rpl").Version, 1);
  ASSERT_EQ(golden("declined-version2.rpl").Version, 2);
  if (PlaysHere(1)) {
    EXPECT_EQ(PlayBack(withKeys(golden("record-version1.rpl"))), "") << "version 1";
  }
  EXPECT_EQ(PlayBack(withKeys(golden("declined-version2.rpl"))), "") << "version 2";
  RecordingGame g(kCheckpointFrames);
  const formats::Replay today = PlayOneGame(g, 7);  // with the mouse alone
  ASSERT_GE(today.Version, formats::kKeyboardPaddleReplayVersion);
  EXPECT_EQ(PlayBack(today), "");
  EXPECT_NE(PlayBack(withKeys(today)), "") << "today's version, with the keys";
}
}  // namespace
}  // namespace tessaril::testing

namespace tessaril::testing {
namespace {

// Every version of the format ever written is read and plays out; no other is. Version 1 (a
// golden replay as it was first recorded, kept beside today's) is read to the byte (written
// again, it is the same file) and plays out by the hash it was made with; today's version is
// what the game records now.
TEST(ReplayVersions, EveryVersionWrittenIsReadAndPlaysOutAndNoOther) {
  const fs::path golden = kGoldenDir / "record-version1.rpl";
  std::string bytes;
  ASSERT_TRUE(formats::ReadFileBounded(golden, bytes));
  const formats::Replay first = formats::ReadReplay(bytes);
  EXPECT_EQ(first.Version, 1);
  EXPECT_EQ(formats::WriteReplay(first), bytes);
  if (PlaysHere(first.Version)) {
    EXPECT_EQ(PlayGolden(first).error, "");
  }

  RecordingGame g(kCheckpointFrames);
  const formats::Replay recorded = PlayOneGame(g, 7);
  const formats::Replay second = formats::ReadReplay(formats::WriteReplay(recorded));
  EXPECT_EQ(second.Version, formats::kReplayVersion);
  EXPECT_EQ(second, recorded);
  EXPECT_TRUE(std::any_of(second.Items.begin(), second.Items.end(), [](const auto& item) {
    return item.Kind == formats::ReplayItemKind::Records;
  }));
  EXPECT_EQ(formats::RecordOfReplay(second), (formats::EnteredRecord{"Тестер", second.FinalScore}));
  EXPECT_EQ(PlayBack(second), "");

  TempFolder folder;
  for (const int version : {0, formats::kReplayVersion + 1}) {
    std::string other = formats::WriteReplay(recorded);
    other[formats::kReplayMagic.size()] = static_cast<char>(version);
    const fs::path file = folder / ("v" + std::to_string(version));
    formats::WriteFileAtomically(file, other);
    const std::optional<Answer> answer =
        AnswerWithoutPlaying(ParseOptions({"--replay", formats::PathText(file)}));
    ASSERT_TRUE(answer.has_value()) << version;
    EXPECT_EQ(answer->ExitCode, 2);
    EXPECT_NE(answer->Err.find("format version " + std::to_string(version) +
                               ", this game reads versions 1 to " +
                               std::to_string(formats::kReplayVersion)),
              std::string::npos)
        << answer->Err;
  }
}

}  // namespace
}  // namespace tessaril::testing
