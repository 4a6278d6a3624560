// The replay viewer's fast-forward through the real display's pacing, on a simulated refresh:
// with the right arrow held the recorded game plays four times as fast whatever the display's
// refresh rate, the display showing the frames it has time for; without it, as recorded.
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/ReplayFile.h"
#include "game/platform/SdlDisplay.h"
#include "game/shell/MainForm.h"
#include "game/shell/ReplayFiles.h"
#include "game/shell/ReplayPlayer.h"
#include "game/shell/ReplayRecorder.h"
#include "tests/game/support/FakePlatform.h"

namespace tessaril {
namespace {

// The test's clock as the display's pacing sees it: a counter of microseconds, and sleeps that
// pass the same time for the game and the display.
class SimulatedTime final : public Clock {
 public:
  explicit SimulatedTime(testing::FakeClock& clock) : clock_(clock) {}
  std::uint64_t Milliseconds() override { return clock_.ms; }
  std::uint64_t PerformanceCounter() override { return clock_.ms * 1000; }
  void Sleep(int milliseconds) override { clock_.Sleep(milliseconds); }

 private:
  testing::FakeClock& clock_;
};

struct Viewing {
  std::uint64_t ms = 0;        // simulated time the whole replay took
  std::uint64_t presents = 0;  // frames the display showed
  std::int64_t frames = 0;     // frames the game ran
  bool complete = false;
  std::string error;
};

Viewing View(const formats::Replay& replay, int refreshHz, bool rightArrowHeld) {
  FontLibrary fonts;
  SdlDisplay display{fonts};
  testing::FakeServices services;
  SimulatedTime time(services.clock);
  display.SimulatePacing(&time, 1'000'000, refreshHz);
  Platform platform = services.With(display);
  ReplayPlayer player(replay, platform, true);
  TMainForm form(player.Platform(), player.Random(), TESSARIL_RUN_DIR);
  form.UseRecords(&player.Records());
  form.UseReplay(&player);
  form.SetFullScreen(false);
  form.Start();
  player.Begin(form.Replayed());
  if (rightArrowHeld) {
    InputEvent key;
    key.Type = EventType::KeyDown;
    key.Key = kKeyRight;
    services.events.queue.push_back(key);
  }
  Viewing v;
  const std::uint64_t start = services.clock.ms, shown = display.Presents();
  form.Run();
  v.ms = services.clock.ms - start;
  v.presents = display.Presents() - shown;
  v.frames = player.Frames();
  v.complete = player.Complete();
  v.error = player.Error();
  return v;
}

TEST(FastForward, PlaysFourTimesAsFastWhateverTheRefresh) {
  // A game the real game recorded on the real pictures, at 60 frames a second.
  const formats::Replay replay =
      formats::ReadReplayFile(std::filesystem::path(TESSARIL_TEST_DATA_DIR) / "kept-replays" /
                              "format-2" / "replays" / "last");
  for (const int hz : {30, 60, 144}) {
    SCOPED_TRACE(std::to_string(hz) + " Hz");
    const Viewing slow = View(replay, hz, false), fast = View(replay, hz, true);
    for (const Viewing* v : {&slow, &fast}) {
      EXPECT_TRUE(v->complete) << v->error;
      EXPECT_EQ(v->frames, replay.Frames);
      std::cout << hz << " Hz" << (v == &fast ? ", right arrow held" : "") << ": " << v->ms
                << " ms, " << v->presents << " frames shown of " << v->frames << "\n";
    }
    EXPECT_NEAR(static_cast<double>(fast.ms) * 4, static_cast<double>(slow.ms),
                static_cast<double>(slow.ms) * 0.1)
        << fast.ms << " ms against " << slow.ms;
    // Never more than the display can show, and it shows all it can.
    const double refreshes = static_cast<double>(fast.ms) * hz / 1000;
    EXPECT_LE(static_cast<double>(fast.presents), refreshes + 2);
    EXPECT_GE(static_cast<double>(fast.presents), refreshes * 0.8);
    EXPECT_LT(fast.presents, static_cast<std::uint64_t>(fast.frames));
  }
}

}  // namespace
}  // namespace tessaril
