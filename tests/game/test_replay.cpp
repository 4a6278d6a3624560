// Replays: a game recorded through the platform plays out again the same, frame by frame; the
// replays kept with the records follow them; a replay that cannot be trusted is refused.
#include <gtest/gtest.h>

#include <fstream>

#include "formats/AtomicFile.h"
#include "formats/RecordsFile.h"
#include "formats/ReplayFile.h"
#include "game/shell/Options.h"
#include "game/shell/Replay.h"
#include "tests/game/support/Events.h"
#include "tests/game/support/TestGame.h"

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

// The player's side: a game folder, the fakes, the recorder between them and the core.
struct RecordingGame {
  explicit RecordingGame(std::int64_t checkpointFrames = 1)
      : recorder(fake.platform, pcg, folder.Path(), checkpointFrames),
        form(recorder.Platform(), recorder.Random(),
             (WriteMiniAssetPack(folder.Path()), CopyShippedLevels(folder.Path()), folder.Path())) {
    form.UseReplay(&recorder);
    form.Start();
  }
  void Pass(std::int32_t ms) {
    fake.clock.ms += static_cast<std::uint64_t>(ms);
    form.RunOnePass();
  }
  // A plain autopilot: the pointer under the first live ball, a click now and then.
  void Autopilot(std::int32_t ms, int pass) {
    for (std::int32_t i = 0; i < form.DXSpriteEngine.SpriteCount(); ++i) {
      auto* ball = dynamic_cast<TsharSprite*>(&form.DXSpriteEngine.SpriteAt(i));
      if (ball == nullptr || ball->Deaded) continue;
      fake.events.queue.push_back(MouseAt(static_cast<int>(ball->X) + (pass % 7) * 5));
      break;
    }
    if (pass % 97 == 0) fake.events.queue.push_back(Click());
    Pass(ms);
  }
  TempFolder folder;
  FakePlatform fake;
  Pcg32Random pcg{12345};
  ReplayRecorder recorder;
  TMainForm form;
};

// The viewer's side: a fresh game on fresh fakes, fed only by the replay.
std::string PlayBack(const formats::Replay& replay, std::int64_t checkpointFrames = 1,
                     std::int64_t* frames = nullptr) {
  TempFolder folder;
  WriteMiniAssetPack(folder.Path());  // the pictures only: levels and records are the replay's
  FakePlatform fake;
  ReplayPlayer player(replay, fake.platform, false, checkpointFrames);
  TMainForm form(player.Platform(), player.Random(), folder.Path());
  form.SetRecordsFile(player.RecordsFile());
  form.UseReplay(&player);
  form.Start();
  player.Begin(form);
  form.Run();
  if (frames) *frames = player.Frames();
  if (player.Error().empty() && !player.Complete()) return "the playback did not reach the end";
  return player.Error();
}

// A table that a score of 0 enters.
void WriteLowRecords(RecordingGame& g) {
  formats::RecordsTable low;
  low.Scores.fill(-1);
  formats::WriteFileAtomically(g.folder.Path() / "rec.zlv", formats::WriteRecords(low));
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
  EXPECT_EQ(PlayBack(replay, 1, &frames), "");
  EXPECT_EQ(frames, replay.Frames);
  // The kept file is the same game.
  EXPECT_EQ(formats::ReadReplayFile(LastReplayFile(g.folder.Path())), replay);
}

// A replay whose input was changed part way plays out differently, and the playback says from
// which checkpoint on.
TEST(Replay, NamesTheFirstDivergingCheckpoint) {
  RecordingGame g(kCheckpointFrames);
  formats::Replay replay = PlayOneGame(g, 11);
  ASSERT_EQ(PlayBack(replay, kCheckpointFrames), "");
  // Frame 201 took 7 ms longer: everything moving moved further.
  std::int64_t frame = 0;
  for (formats::ReplayItem& item : replay.Items) {
    if (item.Kind == formats::ReplayItemKind::Frame && ++frame == 201) {
      item.Value += 7;
      break;
    }
  }
  const std::string error = PlayBack(replay, kCheckpointFrames);
  const std::string prefix = "replay diverges at frame ";
  ASSERT_EQ(error.substr(0, prefix.size()), prefix) << error;
  const std::int64_t at = std::stoll(error.substr(prefix.size()));
  EXPECT_EQ(at % kCheckpointFrames, 0) << error;
  EXPECT_GT(at, 200) << error;
  EXPECT_LE(at, 200 + 2 * kCheckpointFrames) << error;
}

// A replay that cannot be trusted is refused before any window, with the file and the reason,
// exit code 2.
TEST(Replay, RefusesBadFilesBeforePlaying) {
  TempFolder folder;
  formats::Replay sample;
  sample.Items.resize(1);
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
      {"version", otherVersion, "format version 9, this game reads version 1"},
      {"checksum", badSum, "checksum mismatch"},
      {"garbage", "#!/bin/sh\nrm -rf /\n", "not a replay file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder.Path() / c.name;
    formats::WriteFileAtomically(file, c.bytes);
    const Options options = ParseOptions({"--replay", file.string()});
    const std::optional<Answer> answer = AnswerWithoutPlaying(options);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->ExitCode, 2);
    EXPECT_EQ(answer->Err.substr(0, 50),
              ("tessaril: cannot play the replay '" + file.string() + "': " + c.reason + "\n")
                  .substr(0, 50));
    EXPECT_NE(answer->Err.find(c.reason), std::string::npos) << answer->Err;
  }
  const fs::path file = folder.Path() / "good";
  formats::WriteFileAtomically(file, good);
  EXPECT_FALSE(AnswerWithoutPlaying(ParseOptions({"--replay", file.string()})).has_value());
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

}  // namespace
}  // namespace tessaril::testing
