// Whole frames of the core on the real asset pack, drawn to a display that does nothing (the
// core's own cost) and to the recording display of the tests.
#include <benchmark/benchmark.h>

#include "bench/FrameScene.h"

namespace tessaril::bench {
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
  int TextWidth(std::string_view text, const FontSpec&) override {
    return 8 * static_cast<int>(text.size());
  }
  void Flip() override {}
  void PresentStill(bool) override {}
  void HidePointer() override {}
  void SetCaption(std::string_view) override {}
};

void BM_MenuFrame_NullDisplay(benchmark::State& state) {
  NullDisplay display;
  Game g(display);
  MenuFrames(state, g);
}
BENCHMARK(BM_MenuFrame_NullDisplay);

void BM_MenuFrame_RecordingDisplay(benchmark::State& state) {
  testing::RecordingDisplay display;
  Game g(display);
  MenuFrames(state, g);
}
BENCHMARK(BM_MenuFrame_RecordingDisplay);

void BM_PlayFrame_NullDisplay(benchmark::State& state) {
  NullDisplay display;
  Game g(display);
  PlayFrames(state, g);
}
BENCHMARK(BM_PlayFrame_NullDisplay)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PlayFrame_RecordingDisplay(benchmark::State& state) {
  testing::RecordingDisplay display;
  Game g(display);
  PlayFrames(state, g);
}
BENCHMARK(BM_PlayFrame_RecordingDisplay)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tessaril::bench

BENCHMARK_MAIN();
