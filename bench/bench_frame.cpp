// Whole frames of the real core on the real asset pack and levels, drawn to a display that
// does nothing: what the game itself costs per frame, without SDL.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "game/actors/TsharSprite.h"
#include "game/shell/MainForm.h"
#include "tests/game/support/FakePlatform.h"

namespace tessaril {
namespace {

class NullDisplay final : public Display {
 public:
  int SurfaceWidth() const override { return 800; }
  int SurfaceHeight() const override { return 600; }
  void DrawImage(const PictureItem&, int, int, int) override {}
  bool CanDraw() const override { return true; }
  bool InitializeDisplay(bool) override { return true; }
  void FinalizeDisplay() override {}
  void FillSurface(std::uint32_t) override {}
  void DrawImageAdd(const PictureItem&, Rect, int, int) override {}
  void DrawImageRotate(const PictureItem&, int, int, int, int, int, double, double, int) override {}
  void DrawImageWave(const PictureItem&, int, int, int, int, int, int, int, int) override {}
  void TextOut(int, int, std::string_view, const FontSpec&) override {}
  void Flip() override {}
  void PresentStill(bool) override {}
  void HidePointer() override {}
  void SetCaption(std::string_view) override {}
};

struct Game {
  NullDisplay display;
  testing::FakeServices services;
  Platform platform = services.With(display);
  Pcg32Random random;
  TMainForm form{platform, random, TESSARIL_RUN_DIR};

  Game() { form.Start(); }
};

void BM_MenuFrame(benchmark::State& state) {
  Game g;
  for (auto _ : state) g.form.DXTimerTimer(16);
}
BENCHMARK(BM_MenuFrame);

// Level 30, the densest regular level, with a ball bouncing between the paddle and the bricks
// and the paddle following it; the level is reloaded whenever the game leaves play.
void BM_PlayFrameLevel30(benchmark::State& state) {
  Game g;
  GameState& s = g.form.State;
  const auto start = [&] {
    g.form.DXDrawMouseDown();
    s.LevelNo = 30;
    g.form.Button2Click();
    g.form.Button1Click();
    s.GameMode = ModeInPlay;
  };
  start();
  for (auto _ : state) {
    s.PaddleX = std::clamp(static_cast<double>(s.BallX) - 50.0, 0.0, 700.0);
    s.Lives = 3;  // never runs out
    g.form.DXTimerTimer(16);
    g.services.audio.played.clear();
    if (s.GameMode != ModeInPlay && s.GameMode != ModeHeld) start();
  }
  state.counters["sprites"] = g.form.DXSpriteEngine.SpriteCount();
}
BENCHMARK(BM_PlayFrameLevel30);

}  // namespace
}  // namespace tessaril

BENCHMARK_MAIN();
