// Long replays for measuring what a replay costs in memory (HACKING.md, "Replay files"):
//   replay_sizes record MINUTES FILE    a game recorded through the recorder for that long (game
//                                       time, 16 ms passes), the autopilot under the ball
//   replay_sizes write MEGABYTES RECORDED FILE
//                                       a valid replay of about that size through the format's
//                                       own writer: the recorded game's items round after round
// Run under /usr/bin/time -v for the peak memory; the game's own --replay reads the files.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/NullDisplay.h"
#include "formats/AtomicFile.h"
#include "formats/ReplayFile.h"
#include "game/actors/TsharSprite.h"
#include "game/shell/MainForm.h"
#include "game/shell/ReplayFiles.h"
#include "game/shell/ReplayPlayer.h"
#include "game/shell/ReplayRecorder.h"
#include "tests/game/support/FakePlatform.h"

namespace tessaril::bench {
namespace {

namespace fs = std::filesystem;
using formats::ReplayItem;
using formats::ReplayItemKind;

// The items of a recorded game (`model`, see Record) again and again, each round's clock readings
// and frames after the last round's, to about that size: what a game that long holds.
int Write(double megabytes, const fs::path& model, const fs::path& file) {
  formats::Replay replay = formats::ReadReplayFile(model);
  const formats::Replay one = replay;
  replay.Items = {};
  const auto bytes = static_cast<std::size_t>(megabytes * 1024 * 1024);
  const std::size_t perRound = formats::WriteReplay(one).size();
  std::int64_t lastMs = 0, lastCounter = 0, msShift = 0, counterShift = 0, frameShift = 0;
  for (std::size_t written = 0; written + perRound / 2 < bytes; written += perRound) {
    for (ReplayItem item : one.Items) {
      if (item.Kind == ReplayItemKind::Milliseconds) item.Value = lastMs = item.Value + msShift;
      if (item.Kind == ReplayItemKind::Counter)
        item.Value = lastCounter = item.Value + counterShift;
      if (item.Kind == ReplayItemKind::Checkpoint) item.Value += frameShift;
      replay.Items.push_back(item);
    }
    msShift = lastMs + 16;
    counterShift = lastCounter + 16'000'000;
    frameShift += one.Frames;
  }
  replay.Frames = frameShift;
  const std::string out = formats::WriteReplay(replay);
  formats::WriteFileAtomically(file, out);
  std::printf("%s: %zu bytes, %lld frames\n", file.c_str(), out.size(),
              static_cast<long long>(replay.Frames));
  return 0;
}

// A game of the real rules on the real pictures and levels, recorded: the autopilot keeps the
// paddle under the lowest ball and takes a life now and then, so the game lasts.
int Record(double minutes, const fs::path& file) {
  NullDisplay display;
  testing::FakeServices services;
  Platform platform = services.With(display);
  Pcg32Random random{7};
  const fs::path folder = fs::temp_directory_path() / "tessaril-replay-sizes";
  fs::remove_all(folder);
  fs::create_directories(folder);
  ReplayRecorder recorder(platform, random, folder);
  TMainForm form(recorder.Platform(), recorder.Random(), TESSARIL_RUN_DIR);
  form.SetRecordsFile(folder / "rec.zlv");
  form.UseReplay(&recorder);
  form.SetFullScreen(false);
  form.Start();
  const auto push = [&](EventType type, int x = 0, const char* text = "") {
    InputEvent e;
    e.Type = type;
    e.X = x;
    e.Text = text;
    services.events.queue.push_back(e);
  };
  push(EventType::MouseDown);
  const auto passes = static_cast<long>(minutes * 60 * 1000 / 16);
  for (long pass = 0; pass < passes && !form.Closed(); ++pass) {
    double lowest = -1, x = 400;
    for (std::int32_t i = 0; i < form.Game().Sprites().SpriteCount(); ++i) {
      auto* ball = dynamic_cast<TsharSprite*>(&form.Game().Sprites().SpriteAt(i));
      if (ball != nullptr && !ball->Deaded && ball->Y > lowest) {
        lowest = ball->Y;
        x = ball->X;
      }
    }
    // The paddle's middle under the ball, a little to either side.
    const double paddle = x + 5 - 50 + static_cast<double>(pass % 30) - 15;
    push(EventType::MouseMove, static_cast<int>(paddle * 800 / 700));
    if (pass % 500 == 0) push(EventType::MouseDown);
    if (pass == 10) push(EventType::TextInput, 0, "0");
    if (pass % 300 == 0) push(EventType::TextInput, 0, "6");
    services.clock.ms += 16;
    form.RunOnePass();
  }
  if (!recorder.Recording()) std::printf("the game ended before its time\n");
  form.Close();
  form.Run();
  std::string bytes;
  formats::ReadFileBounded(formats::LastReplayFile(folder), bytes, 1u << 30);
  formats::WriteFileAtomically(file, bytes);
  std::printf("%s: %zu bytes for %.1f minutes: %.0f bytes a minute\n", file.c_str(), bytes.size(),
              minutes, static_cast<double>(bytes.size()) / minutes);
  fs::remove_all(folder);
  return 0;
}

}  // namespace
}  // namespace tessaril::bench

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "write")
    return tessaril::bench::Write(std::atof(argv[2]), argv[3], argv[4]);
  if (argc == 4 && std::string(argv[1]) == "record")
    return tessaril::bench::Record(std::atof(argv[2]), argv[3]);
  std::fprintf(stderr, "usage: replay_sizes write MEGABYTES RECORDED FILE | record MINUTES FILE\n");
  return 2;
}
