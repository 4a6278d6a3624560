// Whole frames of the core on the real asset pack, drawn to a display that does nothing (the
// core's own cost) and to the recording display of the tests.
#include <benchmark/benchmark.h>

#include "bench/FrameScene.h"
#include "bench/NullDisplay.h"

namespace tessaril::bench {
namespace {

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
