// Whole frames of the core drawn by the SDL back end's software renderer at 800 x 600 (SDL's
// dummy video driver, so no window is needed) into an 800 x 600 window, presentation included,
// frame pacing off. The display draws and presents only what changed from frame to frame;
// the "Whole" variants draw and present every frame whole, for comparison.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/FrameScene.h"
#include "game/platform/SdlDisplay.h"
#include "game/platform/SdlPlatform.h"

namespace tessaril::bench {
namespace {

struct SdlScene {
  explicit SdlScene(bool fullScreen = false, bool partial = true) {
    display.SetPacing(false);
    display.SetPartialRedraw(partial);
    game = std::make_unique<Game>(display, fullScreen);
  }
  SdlLibraries libraries;
  FontLibrary fonts;
  SdlDisplay display{fonts};
  std::unique_ptr<Game> game;
};

void BM_MenuFrame_SdlSoftware(benchmark::State& state) {
  SdlScene scene;
  MenuFrames(state, *scene.game);
}
BENCHMARK(BM_MenuFrame_SdlSoftware)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PlayFrame_SdlSoftware(benchmark::State& state) {
  SdlScene scene;
  PlayFrames(state, *scene.game);
}
BENCHMARK(BM_PlayFrame_SdlSoftware)->Repetitions(5)->ReportAggregatesOnly(true);

// Full screen on the dummy driver's desktop (1024 x 768): the present stretches the playfield.
void BM_PlayFrame_SdlSoftwareFullScreen(benchmark::State& state) {
  SdlScene scene(/*fullScreen=*/true);
  PlayFrames(state, *scene.game);
}
BENCHMARK(BM_PlayFrame_SdlSoftwareFullScreen)->Repetitions(5)->ReportAggregatesOnly(true);

// Full screen, the menu: the turning and glowing pictures change, the rest stays.
void BM_MenuFrame_SdlSoftwareFullScreen(benchmark::State& state) {
  SdlScene scene(/*fullScreen=*/true);
  MenuFrames(state, *scene.game);
}
BENCHMARK(BM_MenuFrame_SdlSoftwareFullScreen)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MenuFrame_SdlSoftwareFullScreenWhole(benchmark::State& state) {
  SdlScene scene(/*fullScreen=*/true, /*partial=*/false);
  MenuFrames(state, *scene.game);
}
BENCHMARK(BM_MenuFrame_SdlSoftwareFullScreenWhole)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PlayFrame_SdlSoftwareFullScreenWhole(benchmark::State& state) {
  SdlScene scene(/*fullScreen=*/true, /*partial=*/false);
  PlayFrames(state, *scene.game);
}
BENCHMARK(BM_PlayFrame_SdlSoftwareFullScreenWhole)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tessaril::bench

int main(int argc, char** argv) {
  // The software renderer, headless, whatever display the caller has.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
