// What recording a game costs: whole passes of the main loop in a game in play on the real
// asset pack and levels, with the mouse moving every pass, with and without the recorder
// between the core and the machine. The replay is written when each game ends, off the clock.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/NullDisplay.h"
#include "game/shell/MainForm.h"
#include "game/shell/ReplayFiles.h"
#include "game/shell/ReplayPlayer.h"
#include "game/shell/ReplayRecorder.h"
#include "tests/game/support/FakePlatform.h"

namespace tessaril::bench {
namespace {

// The records and replays go to a folder of the benchmark's own; pictures and levels come from
// the run folder.
struct Game {
  explicit Game(bool record) : platform(services.With(display)) {
    char pattern[] = "/tmp/tessaril-bench-XXXXXX";
    folder = mkdtemp(pattern);
    Platform* core = &platform;
    if (record) {
      recorder = std::make_unique<ReplayRecorder>(platform, random, folder);
      core = &recorder->Platform();
    }
    form =
        std::make_unique<TMainForm>(*core, record ? recorder->Random() : random, TESSARIL_RUN_DIR);
    form->SetRecordsFile(folder / "rec.zlv");
    if (recorder) form->UseReplay(recorder.get());
    form->SetFullScreen(false);
    form->Start();
  }
  ~Game() {
    form.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  InputEvent Move(int x) {
    InputEvent e;
    e.Type = EventType::MouseMove;
    e.X = x;
    return e;
  }
  NullDisplay display;
  testing::FakeServices services;
  Platform platform;
  Pcg32Random random{7};
  std::filesystem::path folder;
  std::unique_ptr<ReplayRecorder> recorder;
  std::unique_ptr<TMainForm> form;
};

void Passes(benchmark::State& state, bool record) {
  Game g(record);
  int pass = 0;
  for (auto _ : state) {
    if (g.form->Game().State().GameMode == ModeMenu) {
      state.PauseTiming();  // a new game from the menu, and the last one's replay written
      InputEvent click;
      click.Type = EventType::MouseDown;
      g.services.events.queue.push_back(click);
      state.ResumeTiming();
    }
    ++pass;
    g.services.events.queue.push_back(g.Move(400 + (pass * 37) % 300 - 150));
    g.services.clock.ms += 16;
    g.form->RunOnePass();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Pass_NotRecorded(benchmark::State& state) { Passes(state, false); }
void BM_Pass_Recorded(benchmark::State& state) { Passes(state, true); }
BENCHMARK(BM_Pass_NotRecorded);
BENCHMARK(BM_Pass_Recorded);

}  // namespace
}  // namespace tessaril::bench

BENCHMARK_MAIN();
