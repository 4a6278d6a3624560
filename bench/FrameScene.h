#pragma once
// The scenes the frame benchmarks measure, on the real asset pack and levels of the run folder:
// the menu, and a busy field in play — all 256 cells full of bricks, 8 balls and 50 sparks.
#include <benchmark/benchmark.h>

#include <string>

#include "game/actors/TMonoSprite.h"
#include "game/actors/TsharSprite.h"
#include "game/shell/MainForm.h"
#include "tests/game/support/FakePlatform.h"

namespace tessaril::bench {

inline constexpr int kBalls = 8;
inline constexpr std::int32_t kLagMs = 16;

struct Game {
  // fullScreen false: the 800 x 600 window, so the present is a copy, not a stretch.
  explicit Game(Display& display, bool fullScreen = true) : platform(services.With(display)) {
    form.SetFullScreen(fullScreen);
    form.Start();
  }

  testing::FakeServices services;
  Platform platform;
  Pcg32Random random;
  TMainForm form{platform, random, TESSARIL_RUN_DIR};
};

// Empties the field and fills it again: every cell a brick, balls rising from below the field,
// every spark alive. The level never counts as complete.
inline void BuildBusyField(TMainForm& form) {
  GameState& s = form.Game().State();
  TSpriteEngine& engine = form.Game().Sprites();
  for (std::int32_t i = 2; i < engine.SpriteCount(); ++i) engine.SpriteAt(i).MarkDead();
  engine.SweepDead();
  for (int column = -2; column <= 13; ++column) {
    for (int row = 0; row <= 15; ++row) {
      auto& brick = form.Game().Spawn<TMonoSprite>();
      brick.Kind = 1 + (column + 2 + row) % 9;
      brick.Frame = 1;
      brick.Image = &form.Game().ImageList().Find("kirp" + std::to_string(brick.Kind) + "1");
      brick.Width = brick.Image->Width();
      brick.Height = brick.Image->Height();
      brick.X = 100 + 50 * column;
      brick.Y = 60 + 20 * row;
      brick.SetZ(1);
    }
  }
  for (int i = 0; i < kBalls; ++i) {
    auto& ball = form.Game().Spawn<TsharSprite>();
    ball.Image = &form.Game().ImageList().Find("shar1");
    ball.Width = ball.Image->Width();
    ball.Height = ball.Image->Height();
    ball.X = 60.0 + 90.0 * i;
    ball.Y = 420.0 + 8.0 * i;
    ball.Angle = 2.6 + 0.12 * i;  // upwards, fanned out
    ball.SetZ(2);
  }
  s.GameMode = ModeInPlay;
  s.BallCount = kBalls;
  s.Lives = 3;
  s.LevelGoal = 1000000;
  s.BricksCleared = 0;
  s.BlastCount = 0;
  s.FireBall = false;
  for (int i = 0; i < kSparkCount; ++i) {
    s.SparkAge[i] = 1 + 5 * (i % 24);
    s.SparkX[i] = 16 * i;
    s.SparkY[i] = 450;
  }
}

inline bool FieldIsWhole(TMainForm& form) {
  int bricks = 0, balls = 0;
  TSpriteEngine& engine = form.Game().Sprites();
  for (std::int32_t i = 2; i < engine.SpriteCount(); ++i) {
    const TSprite& sprite = engine.SpriteAt(i);
    if (sprite.Deaded) return false;
    if (dynamic_cast<const TMonoSprite*>(&sprite) != nullptr) ++bricks;
    if (dynamic_cast<const TsharSprite*>(&sprite) != nullptr) ++balls;
  }
  return bricks == 256 && balls == kBalls && form.Game().State().GameMode == ModeInPlay;
}

// One frame of the busy field per iteration; the field is rebuilt, off the clock, whenever play
// has changed it (a brick broken, a ball lost).
inline void PlayFrames(benchmark::State& state, Game& g) {
  g.form.DXDrawMouseDown();  // a game in progress
  BuildBusyField(g.form);
  for (auto _ : state) {
    g.form.DXTimerTimer(kLagMs);
    state.PauseTiming();
    g.services.audio.played.clear();
    for (int i = 0; i < kSparkCount; ++i)
      if (g.form.Game().State().SparkAge[i] == 0) g.form.Game().State().SparkAge[i] = 1;
    if (!FieldIsWhole(g.form)) BuildBusyField(g.form);
    state.ResumeTiming();
  }
}

inline void MenuFrames(benchmark::State& state, Game& g) {
  for (auto _ : state) g.form.DXTimerTimer(kLagMs);
}

}  // namespace tessaril::bench
