// The present's stretch of the 800 x 600 back buffer onto a full-screen window: whole, and one
// small changed rectangle (a moving ball's worth of the playfield) brought up to date.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/drawing/Stretch.h"
#include "game/platform/SdlHandles.h"
#include "game/platform/SurfaceView.h"

namespace tessaril::bench {
namespace {

sdl::SurfacePtr Noise(int w, int h) {
  sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  std::uint32_t x = 12345;
  for (int y = 0; y < h; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int i = 0; i < w; ++i) row[i] = x = x * 1664525u + 1013904223u;
  }
  return s;
}

// The playfield's place on a 16:9 screen of the given height: side bars, as the game shows it.
PixelRect Fit(int height) {
  return {(height * 16 / 9 - height * 4 / 3) / 2, 0, height * 4 / 3, height};
}

void BM_StretchWhole(benchmark::State& state) {
  const int height = static_cast<int>(state.range(0));
  sdl::SurfacePtr back = Noise(800, 600), window = Noise(height * 16 / 9, height);
  const PixelRect to = Fit(height);
  for (auto _ : state) {
    StretchLinearPart(ViewOf(*back), ViewOf(*window), to, to);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * to.w * to.h);
}
BENCHMARK(BM_StretchWhole)->Arg(1080)->Arg(2160)->Unit(benchmark::kMicrosecond);

void BM_StretchPart(benchmark::State& state) {
  const int height = static_cast<int>(state.range(0));
  sdl::SurfacePtr back = Noise(800, 600), window = Noise(height * 16 / 9, height);
  const PixelRect to = Fit(height);
  const PixelRect part = StretchedBounds(800, 600, to, PixelRect{390, 290, 20, 20});
  for (auto _ : state) {
    StretchLinearPart(ViewOf(*back), ViewOf(*window), to, part);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * part.w * part.h);
}
BENCHMARK(BM_StretchPart)->Arg(1080)->Arg(2160)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessaril::bench

BENCHMARK_MAIN();
