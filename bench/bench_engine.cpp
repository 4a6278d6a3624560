// Costs of the engine operations the frame loop repeats every frame: picture lookup by name,
// pixel-exact overlap, one ball's collision pass over a full brick field, and the move and draw
// passes over a busy playfield.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/engine/Sprite.h"

namespace tessaril {
namespace {

// A surface that draws nothing, so the benchmark measures the engine alone.
class NullSurface final : public Surface {
 public:
  int SurfaceWidth() const override { return 800; }
  int SurfaceHeight() const override { return 600; }
  void DrawImage(const PictureItem& item, int x, int y, int pattern) override {
    benchmark::DoNotOptimize(&item);
    benchmark::DoNotOptimize(x + y + pattern);
  }
};

// A picture with a black (transparent) border one pixel wide, the rest opaque.
Bitmap FramedPicture(int w, int h) {
  Bitmap b(w, h, Rgb(200, 60, 20));
  for (int x = 0; x < w; ++x) b.At(x, 0) = b.At(x, h - 1) = 0;
  for (int y = 0; y < h; ++y) b.At(0, y) = b.At(w - 1, y) = 0;
  return b;
}

// Built by appending: GCC 12 gives a false -Wrestrict on "literal" + std::to_string(n).
std::string Named(const char* prefix, int n) {
  std::string name(prefix);
  name += std::to_string(n);
  return name;
}

// About the size of the game's playfield list: bricks, balls, paddles, bonuses, backdrops.
std::vector<std::string> GameLikeNames() {
  std::vector<std::string> names = {"Panel1", "background", "eff1"};
  for (int n = 1; n <= 4; ++n) names.push_back(Named("shar", n));
  for (int n = 1; n <= 5; ++n) names.push_back(Named("pod", n));
  for (int n = 1; n <= 14; ++n) names.push_back(Named("b", n));
  for (int n = 0; n <= 9; ++n) names.push_back(Named("i", n));
  for (const char* k : {"kirp11", "kirp41", "kirp51"}) names.push_back(k);
  for (int k : {2, 3, 6, 7, 8, 9})
    for (int f = 1; f <= 5; ++f) names.push_back(Named("kirp", 10 * k + f));
  return names;
}

void BM_FindImageByName(benchmark::State& state) {
  TDXImageList list;
  const std::vector<std::string> names = GameLikeNames();
  for (const std::string& name : names) list.Add(name, true, 0);
  // Asked for in other letter cases, as the game does ("panel1" for "Panel1").
  std::vector<std::string> queries;
  for (std::string name : names) {
    if (!name.empty()) name[0] = static_cast<char>(name[0] ^ 0x20);
    queries.push_back(name);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&list.Find(queries[i]));
    if (++i == queries.size()) i = 0;
  }
  state.counters["items"] = static_cast<double>(list.Count());
}
BENCHMARK(BM_FindImageByName);

// A checkerboard: opaque where x + y is even (or odd, for the inverse).
Bitmap Checkerboard(int w, int h, bool inverse) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.At(x, y) = ((x + y) % 2 == 0) != inverse ? Rgb(255, 0, 0) : 0;
  return b;
}

void BM_MaskOverlap50x20(benchmark::State& state) {
  // A board against its inverse, shifted by an even amount, never meets an opaque pixel: the
  // worst case, which tests every row of the overlap.
  const OpaqueMask a(Checkerboard(50, 20, false), true, 0);
  const OpaqueMask b(Checkerboard(50, 20, true), true, 0);
  const int dx = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(a.Overlaps(100, 100, b, 100 + dx, 100));
}
BENCHMARK(BM_MaskOverlap50x20)->Arg(0)->Arg(16)->Arg(-30);

// One ball among 256 bricks laid on the level grid (16 x 16 cells of 50 x 20).
void BM_BallCollisionPass256Bricks(benchmark::State& state) {
  TDXImageList images;
  PictureItem& brickPicture = images.Add("kirp21", true, 0);
  brickPicture.SetPicture(FramedPicture(50, 20));
  PictureItem& ballPicture = images.Add("shar1", true, 0);
  ballPicture.SetPicture(FramedPicture(12, 12));
  TSpriteEngine engine;
  TImageSprite& ball = engine.Create<TImageSprite>();
  ball.Image = &ballPicture;
  ball.Width = ball.Height = 12;
  ball.SetZ(2);
  for (int row = 0; row < 16; ++row) {
    for (int column = -2; column < 14; ++column) {
      TImageSprite& brick = engine.Create<TImageSprite>();
      brick.Image = &brickPicture;
      brick.X = 100 + 50 * column;
      brick.Y = 60 + 20 * row;
      brick.Width = 50;
      brick.Height = 20;
      brick.PixelCheck = true;
      brick.SetZ(1);
    }
  }
  // The ball sits on a corner where four bricks meet.
  ball.X = 100 + 50 * 3 - 6;
  ball.Y = 60 + 20 * 5 - 6;
  ball.PixelCheck = true;
  for (auto _ : state) benchmark::DoNotOptimize(ball.CheckCollisions());
}
BENCHMARK(BM_BallCollisionPass256Bricks);

// A sprite that moves like a falling bonus, so the move pass does real work.
class Faller final : public TImageSprite {
 public:
  explicit Faller(TSpriteEngine& engine) : TImageSprite(engine) {}
  void MoveStep(std::int32_t moveCount) override {
    Y += 0.05 * moveCount;
    if (Y > 600) Y = -20;
    TImageSprite::MoveStep(moveCount);
  }
};

void BM_MoveAllDrawAll300Sprites(benchmark::State& state) {
  TDXImageList images;
  PictureItem& picture = images.Add("kirp21", true, 0);
  picture.SetPicture(FramedPicture(50, 20));
  TSpriteEngine engine;
  for (int i = 0; i < 300; ++i) {
    Faller& s = engine.Create<Faller>();
    s.Image = &picture;
    s.X = (i * 53) % 800;
    s.Y = (i * 37) % 640 - 20;
    s.Width = 50;
    s.Height = 20;
    s.SetZ(i % 3);
  }
  NullSurface surface;
  for (auto _ : state) {
    engine.MoveAll(16);
    engine.DrawAll(surface);
    benchmark::DoNotOptimize(engine.DrawCount());
  }
}
BENCHMARK(BM_MoveAllDrawAll300Sprites);

}  // namespace
}  // namespace tessaril

BENCHMARK_MAIN();
